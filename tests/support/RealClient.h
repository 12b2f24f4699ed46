#pragma once

#include "client/Client.h"
#include "support/FakePlatform.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

namespace vantor {
class TcpSocketFactory;
}

// A client on real sockets with every other platform service faked, in a program folder of
// its own: what two people on two machines would run, inside one test process.
class RealClient {
public:
    explicit RealClient(const QString& serverAddress);
    ~RealClient();

    // Types the nickname and presses Login.
    void login(const QString& nick);
    // Waits until the chat room is on screen.
    bool waitLoggedIn(int timeoutMs = 5000);

    // Every record the connection has delivered, in order.
    const QList<vantor::ChatRecord>& received() const { return received_; }
    QList<vantor::ChatRecord> receivedWith(const QString& word) const;
    bool waitFor(const vantor::ChatRecord& record, int timeoutMs = 5000);
    bool waitForWord(const QString& word, int timeoutMs = 5000);
    // The entries after the last "Userscl".
    QStringList lastList() const;
    bool waitForList(const QStringList& entries, int timeoutMs = 5000);

    // The chat room as its user sees it: the transcript holding `text` at least `count`
    // times, the user list showing exactly `entries`, a line typed and sent with Enter.
    bool waitTranscriptShows(const QString& text, int count = 1, int timeoutMs = 5000);
    bool waitRoomList(const QStringList& entries, int timeoutMs = 5000);
    void say(const QString& text);

    vantor::Client& client() { return *client_; }
    FakePlatform& fakes() { return fakes_; }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    FakePlatform fakes_;
    std::unique_ptr<vantor::TcpSocketFactory> sockets_;
    std::unique_ptr<vantor::Client> client_;
    QList<vantor::ChatRecord> received_;
    bool watching_ = false;
};
