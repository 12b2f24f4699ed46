#include "chat/ChatTranscript.h"
#include "chat/UserList.h"
#include "chat/windows/frmMain.h"

#include "support/LoggedInRoom.h"
#include "support/QtPrinters.h"
#include "support/RealClient.h"
#include "support/ServerHarness.h"
#include "support/SignalWait.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace vantor;

TEST(ChatRoom, TypedLineAppearsOnceInBothTranscripts) {
    LoggedInRoom room(TestHost::ChatRoom_TypedLineAppearsOnceInBothTranscripts, {"bob", "al"});
    ASSERT_TRUE(room.start());
    RealClient& bob = room[0];
    RealClient& al = room[1];
    ASSERT_TRUE(bob.waitRoomList({"al", "bob"}));

    bob.say(QStringLiteral("anyone for a deathmatch?"));
    const QString line = QStringLiteral("bob: anyone for a deathmatch?\r\n");
    EXPECT_TRUE(al.waitTranscriptShows(line));
    EXPECT_TRUE(bob.waitTranscriptShows(line));
    EXPECT_EQ(bob.client().frmMain()->txtOutput->transcriptText().count(line), 1);
    EXPECT_EQ(al.client().frmMain()->txtOutput->transcriptText().count(line), 1);
}

TEST(ChatRoom, DisconnectLeavesTheRoomAndConnectComesBack) {
    ServerHarness server(TestHost::ChatRoom_DisconnectLeavesTheRoomAndConnectComesBack);
    ASSERT_TRUE(server.start());
    RealClient bob(server.address().toString());
    RealClient al(server.address().toString());
    bob.login(QStringLiteral("bob"));
    ASSERT_TRUE(bob.waitLoggedIn());
    al.login(QStringLiteral("al"));
    ASSERT_TRUE(al.waitLoggedIn());
    ASSERT_TRUE(al.waitRoomList({"al", "bob"}));

    frmMain& room = *bob.client().frmMain();
    room.mnuDisconnect->trigger();
    EXPECT_TRUE(room.List1->entries().isEmpty());
    EXPECT_TRUE(al.waitRoomList({"al"}));

    room.mnuConnect->trigger();
    EXPECT_TRUE(bob.waitRoomList({"al", "bob"}));
    EXPECT_TRUE(al.waitRoomList({"al", "bob"}));
    al.say(QStringLiteral("welcome back"));
    EXPECT_TRUE(bob.waitTranscriptShows(QStringLiteral("al: welcome back\r\n")));
    EXPECT_FALSE(bob.client().ended());
}
