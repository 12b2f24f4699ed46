#include "support/RealClient.h"

#include "chat/ChatConnection.h"
#include "chat/ChatTranscript.h"
#include "chat/InputLine.h"
#include "chat/UserList.h"
#include "chat/windows/frmLogin.h"
#include "chat/windows/frmMain.h"
#include "platform/TcpSocketControl.h"
#include "protocol/RecordWords.h"
#include "support/SignalWait.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vantor;

RealClient::RealClient(const QString& serverAddress)
    : sockets_(std::make_unique<TcpSocketFactory>()) {
    PlatformServices services = fakes_.services();
    services.sockets = sockets_.get();
    ClientSettings settings;
    settings.mainServerAddress = serverAddress;
    settings.secondServerAddress = serverAddress;
    settings.tournamentServerAddress = serverAddress;
    client_ = std::make_unique<Client>(dir_.path(), services, settings);
    client_->start();
}

RealClient::~RealClient() {
    client_.reset();
}

void RealClient::login(const QString& nick) {
    frmLogin* login = client_->frmLogin();
    login->txtUserName->setText(nick);
    login->cmdOK->click();
    if (!watching_) {
        watching_ = true;
        QObject::connect(&client_->state().chatConnection(), &ChatConnection::recordsArrived,
                         [this](const QList<ChatRecord>& records) { received_ += records; });
    }
}

bool RealClient::waitLoggedIn(int timeoutMs) {
    return waitUntil(
        [&] {
            frmMain* main = client_->existingMain();
            return main && main->isVisible() && client_->existingLogin() == nullptr;
        },
        timeoutMs);
}

QList<ChatRecord> RealClient::receivedWith(const QString& word) const {
    QList<ChatRecord> out;
    for (const ChatRecord& r : received_) {
        if (r.word == word) {
            out.append(r);
        }
    }
    return out;
}

bool RealClient::waitFor(const ChatRecord& record, int timeoutMs) {
    return waitUntil([&] { return received_.contains(record); }, timeoutMs);
}

bool RealClient::waitForWord(const QString& word, int timeoutMs) {
    return waitUntil([&] { return !receivedWith(word).isEmpty(); }, timeoutMs);
}

QStringList RealClient::lastList() const {
    QStringList list;
    for (const ChatRecord& r : received_) {
        if (r.word == QLatin1String(word::Userscl)) {
            list.clear();
        } else if (r.word == QLatin1String(word::Users) && r.hasField(1)) {
            list.append(r.fields[0]);
        }
    }
    return list;
}

bool RealClient::waitForList(const QStringList& entries, int timeoutMs) {
    return waitUntil(
        [&] {
            QStringList a = lastList();
            QStringList b = entries;
            a.sort(Qt::CaseInsensitive);
            b.sort(Qt::CaseInsensitive);
            return a == b;
        },
        timeoutMs);
}

bool RealClient::waitTranscriptShows(const QString& text, int count, int timeoutMs) {
    ChatTranscript* out = client_->frmMain()->txtOutput;
    return waitUntil([&] { return out->transcriptText().count(text) >= count; }, timeoutMs);
}

bool RealClient::waitRoomList(const QStringList& entries, int timeoutMs) {
    UserList* list = client_->frmMain()->List1;
    return waitUntil([&] { return list->entries() == entries; }, timeoutMs);
}

void RealClient::say(const QString& text) {
    InputLine* input = client_->frmMain()->txtinput;
    QTest::keyClicks(input, text);
    QTest::keyClick(input, Qt::Key_Return);
}
