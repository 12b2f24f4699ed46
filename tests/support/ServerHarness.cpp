#include "support/ServerHarness.h"

#include "protocol/RecordWords.h"
#include "server/ModeratorAccounts.h"
#include "support/SignalWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>

using namespace vantor;
using namespace vantor::server;

ServerHarness::ServerHarness(TestHost host, ServerLimits limits)
    : address_(testHostAddress(host)), limits_(limits) {}

ServerHarness::~ServerHarness() {
    clients_.clear();
    server_.reset();
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished();
    }
}

ServerLimits ServerHarness::testLimits() {
    ServerLimits limits;
    limits.passwordRetryDelayMs = 0;
    // The sockets on threads of their own, as the server runs by default.
    limits.ioThreads = 2;
    // Every test client connects from the same loopback address, some tests with a hundred.
    limits.maxPerAddress = 0;
    return limits;
}

bool ServerHarness::start() {
    data_ = std::make_unique<ServerData>(dir_.path());
    QString error;
    if (!data_->open(&error)) {
        log_.append(error);
        return false;
    }
    server_ = std::make_unique<ChatServer>(*data_, limits_);
    server_->setLog([this](const QString& line) { log_.append(line); });
    return server_->listen(address_, ChatPort, &error);
}

void ServerHarness::stop() {
    server_.reset();
    data_.reset();
    for (ServerTestClient* client : loggedIn_) {
        client->waitClosed();
    }
    loggedIn_.clear();
}

bool ServerHarness::restart() {
    stop();
    return start();
}

bool ServerHarness::startProcess(const QStringList& arguments, std::function<void()> inChild) {
    // A second start waits for its own "listening on" line, not the first process's.
    const qsizetype listenedBefore = log_.filter(QStringLiteral("listening on")).size();
    process_ = std::make_unique<QProcess>();
    process_->setProgram(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vantor-server")));
    process_->setArguments(QStringList{QStringLiteral("--listen"), address_.toString(),
                                       QStringLiteral("--port"), QString::number(ChatPort),
                                       QStringLiteral("--data"), dir_.path()} +
                           arguments);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    if (inChild) {
        process_->setChildProcessModifier(std::move(inChild));
    }
    QObject::connect(process_.get(), &QProcess::readyReadStandardError, [this] {
        processOutput_ += process_->readAllStandardError();
        qsizetype end = 0;
        while ((end = processOutput_.indexOf('\n')) >= 0) {
            log_.append(QString::fromUtf8(processOutput_.left(end)));
            processOutput_.remove(0, end + 1);
        }
    });
    process_->start();
    if (!process_->waitForStarted()) {
        log_.append(process_->errorString());
        return false;
    }
    // Slow to start under the sanitizers.
    return waitUntil(
               [this, listenedBefore] {
                   return log_.filter(QStringLiteral("listening on")).size() > listenedBefore ||
                          process_->state() == QProcess::NotRunning;
               },
               30000) &&
           process_->state() == QProcess::Running;
}

qint64 ServerHarness::signalProcess(int signalNumber, int timeoutMs) {
    if (!process_ || process_->state() != QProcess::Running) {
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    ::kill(pid_t(process_->processId()), signalNumber);
    const bool ended = process_->waitForFinished(timeoutMs);
    const qint64 ms = timer.elapsed();
    processOutput_ += process_->readAllStandardError();
    if (!processOutput_.isEmpty()) {
        log_ += QString::fromUtf8(processOutput_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        processOutput_.clear();
    }
    if (!ended) {
        process_->kill();
        process_->waitForFinished();
        return -1;
    }
    return ms;
}

int ServerHarness::exitCode() const {
    if (!process_ || process_->state() != QProcess::NotRunning ||
        process_->exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process_->exitCode();
}

void ServerHarness::addModeratorAccount(int iterations) {
    ModeratorAccounts accounts;
    accounts.set(QString::fromLatin1(ModeratorEmail), QString::fromLatin1(ModeratorPassword),
                 iterations);
    QString error;
    accounts.save(QDir(dir_.path()).filePath(QStringLiteral("moderators")), &error);
}

void ServerHarness::writeDataFile(const char* name, const QByteArray& content) {
    QFile file(QDir(dir_.path()).filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
}

ServerTestClient* ServerHarness::connect(const QHostAddress& local) {
    auto client = std::make_unique<ServerTestClient>();
    if (!client->connectTo(address_, ChatPort, local)) {
        return nullptr;
    }
    clients_.push_back(std::move(client));
    return clients_.back().get();
}

ServerTestClient* ServerHarness::login(const QString& nick, const QHostAddress& local) {
    ServerTestClient* client = connect(local);
    if (!client || !client->login(nick)) {
        return nullptr;
    }
    // The others learn of the newcomer a moment later; waiting for that here means no late
    // list re-send turns up in the middle of what a test checks next.
    for (ServerTestClient* other : loggedIn_) {
        if (!other->isClosed() && !waitUntil([&] { return other->userList().contains(nick); })) {
            return nullptr;
        }
    }
    loggedIn_.push_back(client);
    return client;
}

ServerTestClient* ServerHarness::loginModerator(const QString& nick) {
    addModeratorAccount();
    ServerTestClient* client = login(nick);
    if (!client) {
        return nullptr;
    }
    client->send(
        {word::RequestOP,
         {nick, QString::fromLatin1(ModeratorEmail), QString::fromLatin1(ModeratorPassword)}});
    return client->waitFor(QString::fromLatin1(word::Kicker)) ? client : nullptr;
}
