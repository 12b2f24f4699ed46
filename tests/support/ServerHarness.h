#pragma once

#include "server/ChatServer.h"
#include "server/ServerData.h"
#include "support/ServerTestClient.h"
#include "support/TestHosts.h"

#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A real ChatServer on the test's own loopback address, port 3069, with its own data folder;
// restart() keeps the data folder, as a real restart would. startProcess() runs the real
// executable as a child process instead, for what only a whole process shows (signals, how
// long it takes to end).
class ServerHarness {
public:
    static constexpr char ModeratorEmail[] = "op@vantor.test";
    static constexpr char ModeratorPassword[] = "s3cret-Pass";

    explicit ServerHarness(TestHost host, vantor::server::ServerLimits limits = testLimits());
    ~ServerHarness();

    // No wait after a failed account check, so tests can retry at once; two I/O threads.
    static vantor::server::ServerLimits testLimits();

    bool start();
    void stop();
    bool restart();

    // The vantor-server executable beside the test executables, with these arguments after
    // the address, port and data folder; true once it listens. Its standard error is the log.
    // May be called again once the last process has ended: a restart with the same data.
    // inChild runs in the child before the server starts (to lower its limits, say).
    bool startProcess(const QStringList& arguments = {}, std::function<void()> inChild = {});
    qint64 processId() const { return process_ ? process_->processId() : 0; }
    // Sends the signal to the process and waits for it to end: the time from the signal to
    // the end in milliseconds, or -1 when it had not ended after `timeoutMs` (it is then
    // killed). exitCode() tells how it ended.
    qint64 signalProcess(int signalNumber, int timeoutMs = 10000);
    // The exit status of an ended process; -1 when it crashed or was killed.
    int exitCode() const;

    // Writes the one moderator account (before start, or at any time: it is re-read). Few
    // iterations by default: the tests check the logic, not the cost of the derivation.
    void addModeratorAccount(int iterations = 10);
    void writeDataFile(const char* name, const QByteArray& content);

    // A connected client, or a logged-in one (once every earlier logged-in client has it in
    // its list); owned by the harness.
    ServerTestClient* connect(const QHostAddress& local = QHostAddress());
    ServerTestClient* login(const QString& nick, const QHostAddress& local = QHostAddress());
    // Logs in and is granted moderator rights.
    ServerTestClient* loginModerator(const QString& nick);

    const QHostAddress& address() const { return address_; }
    const QStringList& log() const { return log_; }
    vantor::server::ChatServer* server() { return server_.get(); }
    QString dataDir() const { return dir_.path(); }

private:
    QHostAddress address_;
    vantor::server::ServerLimits limits_;
    QTemporaryDir dir_;
    std::unique_ptr<vantor::server::ServerData> data_;
    std::unique_ptr<vantor::server::ChatServer> server_;
    std::unique_ptr<QProcess> process_;
    QByteArray processOutput_; // standard error not yet split into log lines
    std::vector<std::unique_ptr<ServerTestClient>> clients_;
    std::vector<ServerTestClient*> loggedIn_;
    QStringList log_;
};
