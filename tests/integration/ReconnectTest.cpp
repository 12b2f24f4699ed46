#include "chat/ChatConnection.h"
#include "chat/ChatTranscript.h"
#include "chat/windows/frmMain.h"
#include "protocol/RecordWords.h"

#include "support/QtPrinters.h"
#include "support/RealClient.h"
#include "support/ServerHarness.h"
#include "support/SignalWait.h"

#include <QAction>

#include <gtest/gtest.h>

#include <csignal>

using namespace vantor;

namespace {

// Two users in the room of a real server process; the process ends by `signalNumber` while
// both are connected and is started again on the same data. Each client tells its user the
// connection is lost, Tools > Connect takes it back into the room, and the chat works there,
// with no box shown and no window lost on the way.
void serverGoesAndComesBack(TestHost host, int signalNumber) {
    ServerHarness server(host);
    ASSERT_TRUE(server.startProcess());
    RealClient bob(server.address().toString());
    RealClient al(server.address().toString());
    bob.login(QStringLiteral("bob"));
    ASSERT_TRUE(bob.waitLoggedIn(15000));
    al.login(QStringLiteral("al"));
    ASSERT_TRUE(al.waitLoggedIn(15000));
    ASSERT_TRUE(bob.waitRoomList({"al", "bob"}, 15000));
    ASSERT_TRUE(al.waitRoomList({"al", "bob"}, 15000));

    ASSERT_GE(server.signalProcess(signalNumber), 0);
    const QString lost = QLatin1String(ConnectionLostText) + QStringLiteral("\r\n");
    EXPECT_TRUE(bob.waitTranscriptShows(lost, 1, 15000));
    EXPECT_TRUE(al.waitTranscriptShows(lost, 1, 15000));
    EXPECT_FALSE(bob.client().state().chatConnection().isConnected());

    ASSERT_TRUE(server.startProcess());
    // The list on screen is the old one until the new server sends its own: the message of
    // the day, answered anew, is what shows the room is back.
    for (RealClient* c : {&bob, &al}) {
        const qsizetype motds = c->receivedWith(QLatin1String(word::MOTD)).size();
        c->client().frmMain()->mnuConnect->trigger();
        EXPECT_TRUE(waitUntil(
            [&] { return c->receivedWith(QLatin1String(word::MOTD)).size() > motds; }, 15000));
    }
    EXPECT_TRUE(bob.waitRoomList({"al", "bob"}, 15000));
    EXPECT_TRUE(al.waitRoomList({"al", "bob"}, 15000));
    al.say(QStringLiteral("back again"));
    bob.say(QStringLiteral("me too"));
    EXPECT_TRUE(bob.waitTranscriptShows(QStringLiteral("al: back again\r\n"), 1, 15000));
    EXPECT_TRUE(al.waitTranscriptShows(QStringLiteral("bob: me too\r\n"), 1, 15000));
    EXPECT_TRUE(al.waitTranscriptShows(QStringLiteral("al: back again\r\n"), 1, 15000));

    for (RealClient* c : {&bob, &al}) {
        EXPECT_FALSE(c->client().ended());
        EXPECT_TRUE(c->client().frmMain()->isVisible());
        EXPECT_EQ(c->client().existingLogin(), nullptr);
        EXPECT_TRUE(c->fakes().prompter.boxes.isEmpty());
        // The line is told once per loss, not again by the new connection.
        EXPECT_EQ(c->client().frmMain()->txtOutput->transcriptText().count(lost), 1);
    }
    EXPECT_GE(server.signalProcess(SIGTERM), 0);
    EXPECT_EQ(server.exitCode(), 0);
}

} // namespace

TEST(Reconnect, ClientsGetBackInAfterAnOrderlyStop) {
    serverGoesAndComesBack(TestHost::Reconnect_ClientsGetBackInAfterAnOrderlyStop, SIGTERM);
}

TEST(Reconnect, ClientsGetBackInAfterACrash) {
    serverGoesAndComesBack(TestHost::Reconnect_ClientsGetBackInAfterACrash, SIGKILL);
}
