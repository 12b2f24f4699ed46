#include "chat/ChatConnection.h"
#include "chat/windows/frmMain.h"
#include "protocol/RecordWords.h"

#include "support/QtPrinters.h"
#include "support/RealClient.h"
#include "support/SignalWait.h"
#include "support/TestHosts.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <random>
#include <thread>

using namespace vantor;

namespace {

// A chat server that misbehaves, on a thread of its own with blocking sockets, so that what
// it sends keeps coming whether or not the client's event loop is keeping up. It accepts one
// connection, runs the script on it and closes it.
class FakeServer {
public:
    using Script = std::function<void(QTcpSocket&, const std::atomic<bool>& stop)>;

    FakeServer(TestHost host, Script script) {
        std::promise<bool> listening;
        std::future<bool> ready = listening.get_future();
        thread_ = std::thread(
            [this, host, script = std::move(script), listening = std::move(listening)]() mutable {
                QTcpServer server;
                if (!server.listen(testHostAddress(host), ChatPort)) {
                    listening.set_value(false);
                    return;
                }
                listening.set_value(true);
                while (!stop_ && !server.waitForNewConnection(50)) {
                }
                if (QTcpSocket* socket = stop_ ? nullptr : server.nextPendingConnection()) {
                    script(*socket, stop_);
                    // An orderly close: what the client sent is read first, or the kernel
                    // would answer with a reset that throws away what the client has not read.
                    socket->setReadBufferSize(0);
                    while (!stop_ && socket->state() == QAbstractSocket::ConnectedState) {
                        socket->readAll();
                        socket->disconnectFromHost();
                        if (socket->state() != QAbstractSocket::UnconnectedState) {
                            socket->waitForDisconnected(50);
                        }
                    }
                    delete socket;
                }
                scriptDone_ = true;
            });
        listening_ = ready.get();
    }
    ~FakeServer() {
        stop_ = true;
        thread_.join();
    }

    bool listening() const { return listening_; }
    bool scriptDone() const { return scriptDone_; }

    // Writes everything unless the peer goes or the test ends; false if it did not all leave.
    static bool writeAll(QTcpSocket& s, const QByteArray& bytes, const std::atomic<bool>& stop) {
        s.write(bytes);
        while (s.bytesToWrite() > 0) {
            if (stop || s.state() != QAbstractSocket::ConnectedState) {
                return false;
            }
            s.waitForBytesWritten(50);
        }
        return true;
    }

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> scriptDone_{false};
    bool listening_ = false;
};

// Counts the ticks of a fast timer that fall while `busy` says the server is still at it:
// ticks there mean the client's event loop kept running through what the server did.
class Heartbeat {
public:
    explicit Heartbeat(std::function<bool()> busy) : busy_(std::move(busy)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (busy_()) {
                ++ticksWhileBusy;
            }
        });
        timer_.start(10);
    }
    int ticksWhileBusy = 0;

private:
    std::function<bool()> busy_;
    QTimer timer_;
};

const QString Lost = QLatin1String(ConnectionLostText) + QStringLiteral("\r\n");

QByteArray motd() {
    return QByteArray(word::MOTD) + "\tfake server\r\n" + word::Userscl + "\r\n" + word::Users +
           "\tbob\r\n";
}

} // namespace

// Random bytes, and records of the room's words with random fields or none (a missing field
// ends its arrival, never the client), four megabytes of them.
TEST(FaultyServer, GarbageLeavesTheClientResponsiveAndTheCloseIsTold) {
    const TestHost host = TestHost::FaultyServer_GarbageLeavesTheClientResponsiveAndTheCloseIsTold;
    std::atomic<bool> flooding{true};
    FakeServer fake(host, [&](QTcpSocket& s, const std::atomic<bool>& stop) {
        FakeServer::writeAll(s, motd(), stop);
        std::mt19937 random(14);
        const QByteArray words[] = {word::Users,    word::Userscl, word::Message, word::STATUSTEXT,
                                    word::Announce, "Mess",        "\t",          ""};
        for (int chunk = 0; chunk < 64 && !stop; ++chunk) {
            QByteArray bytes;
            while (bytes.size() < 64 * 1024) {
                bytes += words[random() % std::size(words)];
                const int fields = int(random() % 4);
                for (int f = 0; f < fields; ++f) {
                    bytes += '\t';
                    for (int n = int(random() % 40); n > 0; --n) {
                        bytes += char(random() % 256);
                    }
                }
                bytes += random() % 8 == 0 ? "\n" : "\r\n";
            }
            FakeServer::writeAll(s, bytes, stop);
        }
        // A record without its field drops the rest of its arrival, so the last line must
        // come in an arrival of its own: after an answered ping, which ends the garbage's.
        FakeServer::writeAll(s, "\r\n", stop); // ends the last garbage line, if it had no end
        QByteArray answers;
        while (!stop && !answers.contains(word::RETURNPING) &&
               s.state() == QAbstractSocket::ConnectedState) {
            FakeServer::writeAll(s, QByteArray(word::PING) + "\tfake\r\n", stop);
            s.waitForReadyRead(100);
            answers += s.readAll();
        }
        FakeServer::writeAll(s, "Message\tfake: \tstill here\r\n", stop);
        flooding = false;
    });
    ASSERT_TRUE(fake.listening());
    RealClient bob(testAddress(host));
    Heartbeat heartbeat([&] { return flooding.load(); });
    bob.login(QStringLiteral("bob"));
    ASSERT_TRUE(bob.waitLoggedIn(15000));

    EXPECT_TRUE(bob.waitTranscriptShows(QStringLiteral("fake: still here\r\n"), 1, 30000));
    EXPECT_TRUE(bob.waitTranscriptShows(Lost, 1, 30000));
    EXPECT_GT(heartbeat.ticksWhileBusy, 2);
    EXPECT_FALSE(bob.client().ended());
    EXPECT_TRUE(bob.client().frmMain()->isVisible());
}

// Sixteen megabytes without a line end: more than the record reader's bound, which throws
// the line away up to its end. What follows it is a record like any other.
TEST(FaultyServer, EndlessLineIsDroppedAndWhatFollowsArrives) {
    const TestHost host = TestHost::FaultyServer_EndlessLineIsDroppedAndWhatFollowsArrives;
    std::atomic<bool> sending{true};
    FakeServer fake(host, [&](QTcpSocket& s, const std::atomic<bool>& stop) {
        FakeServer::writeAll(s, motd() + "Message\tfake: \t", stop);
        const QByteArray endless(256 * 1024, 'x');
        for (int n = 0; n < 64 && !stop; ++n) {
            FakeServer::writeAll(s, endless, stop);
        }
        FakeServer::writeAll(s, "\r\nMessage\tfake: \tafter the long one\r\n", stop);
        sending = false;
        // Stays until the client has the last line, then goes.
        while (!stop && s.state() == QAbstractSocket::ConnectedState) {
            s.waitForReadyRead(50);
            s.readAll();
        }
    });
    ASSERT_TRUE(fake.listening());
    RealClient bob(testAddress(host));
    Heartbeat heartbeat([&] { return sending.load(); });
    bob.login(QStringLiteral("bob"));
    ASSERT_TRUE(bob.waitLoggedIn(15000));

    EXPECT_TRUE(bob.waitTranscriptShows(QStringLiteral("fake: after the long one\r\n"), 1, 30000));
    EXPECT_GT(heartbeat.ticksWhileBusy, 2);
    for (const ChatRecord& r : bob.received()) {
        EXPECT_LT(r.encode().size(), 64 * 1024 + 2) << "an overlong record was delivered";
    }
    EXPECT_TRUE(bob.client().state().chatConnection().isConnected());
    EXPECT_FALSE(bob.client().ended());
}

// The server asks and asks (each "PING" is answered at once, its long asker name and all) and
// never reads a byte: the answers pile up on the client's side. The client must not keep them
// without end: once far more is waiting than any peer that reads would leave, the connection
// is as good as lost, and the user is told so.
TEST(FaultyServer, ServerThatStopsReadingIsTreatedAsLost) {
    const TestHost host = TestHost::FaultyServer_ServerThatStopsReadingIsTreatedAsLost;
    std::atomic<bool> asking{true};
    std::atomic<int> burstsTaken{0};
    FakeServer fake(host, [&](QTcpSocket& s, const std::atomic<bool>& stop) {
        // Takes at most one byte into its own buffer, and leaves the rest in the kernel's.
        s.setReadBufferSize(1);
        s.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        FakeServer::writeAll(s, motd(), stop);
        const QByteArray ping = QByteArray(word::PING) + '\t' + QByteArray(60 * 1024, 'a') + "\r\n";
        QByteArray burst;
        for (int n = 0; n < 16; ++n) {
            burst += ping;
        }
        // Up to 256 MB of answers owed, unless the client gives up first.
        for (int n = 0; n < 256 && !stop && s.state() == QAbstractSocket::ConnectedState; ++n) {
            if (!FakeServer::writeAll(s, burst, stop)) {
                break;
            }
            ++burstsTaken;
        }
        asking = false;
        while (!stop && s.state() == QAbstractSocket::ConnectedState) {
            s.waitForDisconnected(50);
        }
    });
    ASSERT_TRUE(fake.listening());
    RealClient bob(testAddress(host));
    Heartbeat heartbeat([&] { return asking.load(); });
    bob.login(QStringLiteral("bob"));
    ASSERT_TRUE(bob.waitLoggedIn(15000));

    EXPECT_TRUE(bob.waitTranscriptShows(Lost, 1, 60000));
    EXPECT_LT(burstsTaken, 256) << "the client answered everything without ever giving up";
    EXPECT_GT(heartbeat.ticksWhileBusy, 2);
    EXPECT_FALSE(bob.client().state().chatConnection().isConnected());
    EXPECT_FALSE(bob.client().ended());
    EXPECT_TRUE(bob.fakes().prompter.boxes.isEmpty());
}
