#include "game/Form1.h"
#include "game/Form3.h"
#include "game/Form4.h"
#include "game/Shape.h"
#include "game/request.h"

#include "GameRoom.h"

#include "chat/ChatTranscript.h"
#include "chat/windows/frmMain.h"
#include "protocol/ClientRecords.h"
#include "ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace vantor;
using namespace vantor::game;

namespace {

ChatRecord gameRecord(const QString& code, const QString& wad, const QString& options,
                      const QString& address = QStringLiteral("192.0.2.50"),
                      const QString& skin = QStringLiteral("NONE")) {
    return ChatRecord(QStringLiteral("GAME"),
                      {code, wad, skin, options, address, QStringLiteral("alice")});
}

class Invitation : public GameRoom {
protected:
    request* window() { return existing<request>(); }
    QString shown(int n) {
        return window()->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text();
    }
};

} // namespace

TEST_F(Invitation, ARequestShowsTheGameAndKeepsThePlayersOwnLine) {
    writeConfig();
    c.main().txtOutput->setWritingColor(Qt::red);
    arrive({gameRecord("zdoom3", "W.wad", " -deathmatch")});
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Game Request"));
    EXPECT_EQ(shown(1), QStringLiteral("alice"));
    EXPECT_EQ(shown(2), QStringLiteral("ZDOOM / Final DOOM"));
    EXPECT_EQ(shown(3), QStringLiteral("W.wad"));
    EXPECT_EQ(shown(4), QStringLiteral("NONE"));
    EXPECT_EQ(shown(5), QStringLiteral(" -deathmatch"));
    EXPECT_EQ(shown(6), QStringLiteral("192.0.2.50"));
    EXPECT_FALSE(window()->LeftOut->isVisibleTo(window()));
    // The boxes only show: disabled, yet their text must stand out from their face.
    for (QLineEdit* box : window()->findChildren<QLineEdit*>()) {
        const QPalette& p = box->palette();
        EXPECT_GT(qAbs(qGray(p.color(QPalette::Disabled, QPalette::Text).rgb()) -
                       qGray(p.color(QPalette::Disabled, QPalette::Base).rgb())),
                  100)
            << box->objectName().toStdString();
    }

    const LaunchLine& join = c.client().state().joinLaunch();
    EXPECT_EQ(join.program, QStringLiteral("/opt/ports/zdoom"));
    EXPECT_EQ(join.arguments, (QStringList{"-iwad", "/iwads/DOOM2F.WAD", "-join", "192.0.2.50",
                                           "-file", "/wads/W.wad", "-deathmatch"}));
    const QString text = QStringLiteral("/opt/ports/zdoom -iwad /iwads/DOOM2F.WAD -join 192.0.2.50 "
                                        "-file /wads/W.wad  -deathmatch\r\n");
    EXPECT_EQ(join.displayText, text);
    EXPECT_EQ(c.main().Text1->toPlainText(), QStringLiteral("/opt/ports/zdoom -iwad "
                                                            "/iwads/DOOM2F.WAD -join 192.0.2.50 "
                                                            "-file /wads/W.wad  -deathmatch\n"));
    EXPECT_EQ(c.main().txtOutput->writingColor(), QColor(Qt::black));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Invitation, HostileWordsAreLeftOutAndShownBeforeAccept) {
    writeConfig();
    arrive({gameRecord("zdoom2", "../../.config/autostart.wad", " -nomonsters -exec evil.cfg")});
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->LeftOut->isVisibleTo(window()));
    const QString note = window()->LeftOut->text();
    EXPECT_TRUE(note.contains(QStringLiteral("../../.config/autostart.wad"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("-exec"))) << note.toStdString();
    const QStringList args = c.client().state().joinLaunch().arguments;
    EXPECT_EQ(args,
              (QStringList{"-iwad", "/iwads/DOOM2.WAD", "-join", "192.0.2.50", "-nomonsters"}));
}

TEST_F(Invitation, AnAddressThatIsNoIPv4AddressRefusesTheRequestWithAMessage) {
    writeConfig();
    arrive({gameRecord("zdoom", "NONE", "", "192.0.2.50 -exec x"),
            ChatRecord(QStringLiteral("MSGBOX"), {QStringLiteral("after")})});
    EXPECT_FALSE(window());
    EXPECT_TRUE(c.client().state().joinLaunch().isEmpty());
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("alice")));
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("192.0.2.50 -exec x")));
    EXPECT_EQ(boxes()[1], QStringLiteral("after"));
}

TEST_F(Invitation, WithoutAFullConfigurationTheRequestAndTheRestOfItsArrivalAreDropped) {
    arrive({gameRecord("zdoom", "NONE", ""), ChatRecord(QStringLiteral("MSGBOX"), {"after"})});
    EXPECT_FALSE(window());
    EXPECT_TRUE(boxes().isEmpty());

    QFile f(configPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("/a\r\n").repeated(10));
    f.close();
    arrive({gameRecord("zdoom", "NONE", ""), ChatRecord(QStringLiteral("MSGBOX"), {"after"})});
    EXPECT_FALSE(window());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(Invitation, AcceptAndDeclineAnswerTheHostAndCloseTheWindow) {
    writeConfig();
    for (const char* button : {"Command1", "Command2"}) {
        SCOPED_TRACE(button);
        c.socket().clearSent();
        arrive({gameRecord("zdoom", "NONE", "")});
        ASSERT_TRUE(window());
        window()->findChild<QPushButton*>(QLatin1String(button))->click();
        settle();
        EXPECT_FALSE(window());
        const bool accept = QLatin1String(button) == QLatin1String("Command1");
        EXPECT_EQ(sent(), QList<ChatRecord>{accept ? rec::InviteAccept("alice", "bob")
                                                   : rec::InviteDecline("alice", "bob")});
        EXPECT_FALSE(c.client().state().joinLaunch().isEmpty());
    }
}

namespace {

class Waiting : public GameRoom {
protected:
    void SetUp() override {
        w = form<Form1>();
        const char* names[] = {"carol", "dave", "erin[AW]", "None", "frank", "carol"};
        for (int slot = 1; slot <= 6; ++slot) {
            w->setPlayerNick(slot, QLatin1String(names[slot - 1]));
        }
    }
    QColor fill(const char* shape) {
        return w->findChild<Shape*>(QLatin1String(shape))->fillColor();
    }
    Form1* w = nullptr;
};

} // namespace

TEST_F(Waiting, AnswersLightTheSlotsWhoseNameMatchesExactly) {
    EXPECT_EQ(w->windowTitle(), c.client().programTitle());
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_FALSE(w->acceptLit(slot));
        EXPECT_FALSE(w->declineLit(slot));
    }
    arrive({ChatRecord(QStringLiteral("DECLINE"), {"carol"})});
    arrive({ChatRecord(QStringLiteral("XCEPT"), {"carol"}),
            ChatRecord(QStringLiteral("XCEPT"), {"erin"}), ChatRecord("XCEPT", {"Dave"})});
    // Every slot of the name, both lights of one slot when both answers came.
    EXPECT_EQ(fill("Shape1"), QColor(255, 0, 0));
    EXPECT_EQ(fill("Shape2"), QColor(128, 255, 128));
    EXPECT_EQ(fill("Shape11"), QColor(255, 0, 0));
    EXPECT_EQ(fill("Shape12"), QColor(128, 255, 128));
    for (const char* unlit : {"Shape3", "Shape4", "Shape5", "Shape6", "Shape10"}) {
        EXPECT_EQ(fill(unlit), QColor(Qt::black)) << unlit;
    }
    EXPECT_EQ(w->findChild<Shape*>(QStringLiteral("Shape3"))->borderColor(), QColor(255, 0, 0));
    EXPECT_EQ(w->findChild<Shape*>(QStringLiteral("Shape4"))->borderColor(), QColor(0, 255, 0));
    EXPECT_TRUE(w->isVisible()); // shown by the decline
}

TEST_F(Waiting, XceptLeavesTheWindowHiddenWhileDeclineShowsIt) {
    arrive({ChatRecord(QStringLiteral("XCEPT"), {"nobody"})});
    EXPECT_FALSE(w->isVisible());
    arrive({ChatRecord(QStringLiteral("DECLINE"), {"nobody"})});
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Waiting, GoStartsEveryAcceptedPlayerThenTheHostsGame) {
    LaunchLine host{QStringLiteral("/opt/ports/zdoom"),
                    {"-IWAD", "/iwads/DOOM2.WAD", "-host", "3"},
                    {},
                    "/opt/ports/zdoom -IWAD /iwads/DOOM2.WAD -host 3"};
    c.client().state().setHostLaunch(host);
    w->setPlayerNick(2, QStringLiteral("dave"));
    arrive({ChatRecord("XCEPT", {"frank"}), ChatRecord("XCEPT", {"carol"}),
            ChatRecord("XCEPT", {"None"}), ChatRecord("DECLINE", {"dave"})});
    c.socket().clearSent();
    w->Command1->click();
    settle();

    const QList<ChatRecord> records = sent();
    // Slot order: 1, 5, 6; the slot named "None" never; then the game window's notice.
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0], rec::GameStart("carol"));
    EXPECT_EQ(records[1], rec::GameStart("frank"));
    EXPECT_EQ(records[2], rec::GameStart("carol"));
    EXPECT_EQ(records[3], rec::InGameNotice("bob"));
    ASSERT_EQ(launches().size(), 1);
    EXPECT_EQ(launches()[0].program, host.program);
    EXPECT_EQ(launches()[0].arguments, host.arguments);
    EXPECT_EQ(launches()[0].style, WindowStyle::MaximizedFocus);
    EXPECT_EQ(c.client().state().playerStatus(), QStringLiteral("In a Game"));
    EXPECT_TRUE(existing<Form4>());

    // A fresh window after GO: its design title, six empty slots, all unlit.
    EXPECT_FALSE(existing<Form1>());
    arrive({ChatRecord("XCEPT", {"carol"})});
    Form1* fresh = existing<Form1>();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Awaiting Verification"));
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(fresh->playerNick(slot), QStringLiteral("None"));
        EXPECT_FALSE(fresh->acceptLit(slot));
    }
}

TEST_F(Waiting, AHostGameThatCannotStartSaysSoAndTheProgramGoesOn) {
    c.fakes.launcher.result = false;
    c.client().state().setHostLaunch({QStringLiteral("/missing/zdoom"), {}, {}, "/missing/zdoom"});
    w->Command1->click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("/missing/zdoom")));
    EXPECT_TRUE(existing<Form4>());
    EXPECT_FALSE(c.client().ended());

    // An empty line is not even tried.
    settle();
    launches().clear();
    c.client().state().setHostLaunch({});
    form<Form1>()->Command1->click();
    EXPECT_TRUE(launches().isEmpty());
    EXPECT_EQ(boxes().size(), 2);
}

namespace {

class FinalChance : public GameRoom {
protected:
    void SetUp() override {
        writeConfig();
        arrive({gameRecord("zdoom2", "NONE", " -nomonsters")});
        existing<request>()->Command1->click();
        settle();
        c.socket().clearSent();
        arrive({ChatRecord(QStringLiteral("START"), {QStringLiteral("bob")})});
        w = existing<Form3>();
    }
    Form3* w = nullptr;
};

} // namespace

TEST_F(FinalChance, ShowsTheLineAndStartsItOnOk) {
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Final chance to decline a game."));
    const LaunchLine join = c.client().state().joinLaunch();
    EXPECT_EQ(w->Text1->toPlainText(), join.displayText.chopped(2) + QLatin1Char('\n'));
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_FALSE(w->Text2->isVisibleTo(w));
    w->Command1->click();
    settle();
    EXPECT_FALSE(existing<Form3>());
    EXPECT_TRUE(existing<Form4>());
    ASSERT_EQ(launches().size(), 1);
    EXPECT_EQ(launches()[0].program, join.program);
    EXPECT_EQ(launches()[0].arguments, join.arguments);
    EXPECT_EQ(launches()[0].style, WindowStyle::MaximizedFocus);
    EXPECT_EQ(sent(), QList<ChatRecord>{rec::InGameNotice("bob")});
}

TEST_F(FinalChance, TheDemoBoxShowsTheNameAndOkRecordsIntoTheProgramFolder) {
    QTest::mouseClick(w->Check1, Qt::LeftButton);
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_TRUE(w->Text2->isVisibleTo(w));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Enter Demo Name Here : NO Extension"));
    w->Text2->setText(QStringLiteral("my run"));
    QTest::mouseClick(w->Check1, Qt::LeftButton);
    EXPECT_FALSE(w->Text2->isVisibleTo(w));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Enter Demo Name Here : NO Extension"));
    QTest::mouseClick(w->Check1, Qt::LeftButton);
    w->Text2->setText(QStringLiteral("my run"));
    w->Command1->click();
    ASSERT_EQ(launches().size(), 1);
    const LaunchLine join = c.client().state().joinLaunch();
    EXPECT_EQ(launches()[0].arguments,
              (join.arguments + QStringList{"-record", c.folder() + QStringLiteral("/my run")}));
}

TEST_F(FinalChance, TheKeyboardTicksWithoutShowingTheNameAndOkRecordsUnderThePrompt) {
    w->Check1->setFocus();
    QTest::keyClick(w->Check1, Qt::Key_Space);
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_FALSE(w->Text2->isVisibleTo(w));
    w->Command1->click();
    ASSERT_EQ(launches().size(), 1);
    EXPECT_EQ(launches()[0].arguments.mid(launches()[0].arguments.size() - 2),
              (QStringList{"-record",
                           c.folder() + QStringLiteral("/Enter Demo Name Here : NO Extension")}));
}

TEST_F(FinalChance, CancelLaunchStartsAndSendsNothing) {
    w->Command2->click();
    settle();
    EXPECT_FALSE(existing<Form3>());
    EXPECT_FALSE(existing<Form4>());
    EXPECT_TRUE(launches().isEmpty());
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(GameRoom, AStartBeforeAnyRequestOpensTheWindowAndOkCannotStartAnything) {
    arrive({ChatRecord(QStringLiteral("START"), {QStringLiteral("bob")})});
    Form3* w = existing<Form3>();
    ASSERT_TRUE(w);
    w->Command1->click();
    EXPECT_TRUE(launches().isEmpty());
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(existing<Form4>());
}

TEST_F(GameRoom, TheGameWindowTellsTheServerOnceAndResumeBringsThePlayerBack) {
    Form4* w = form<Form4>();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Game Launch in Progress"));
    EXPECT_EQ(c.fakes.sound.played, QStringList{c.client().programPath("game.wav")});
    EXPECT_EQ(c.fakes.radio.stops, 1);
    EXPECT_EQ(sent(), QList<ChatRecord>{rec::InGameNotice("bob")});
    EXPECT_EQ(c.client().state().playerStatus(), QStringLiteral("In a Game"));
    // Opening it again while it is open only shows it.
    form<Form4>()->show();
    EXPECT_EQ(sent().size(), 1);
    EXPECT_EQ(c.fakes.sound.played.size(), 1);

    c.socket().clearSent();
    w->Command1->click();
    settle();
    EXPECT_FALSE(existing<Form4>());
    EXPECT_EQ(sent(), QList<ChatRecord>{rec::GameReturnNotice("bob")});
    EXPECT_EQ(c.client().state().playerStatus(), QStringLiteral("Ready to Play"));

    // A click on the background does the same; the close box sends nothing.
    c.socket().clearSent();
    Form4* again = form<Form4>();
    again->show();
    QTest::mouseClick(again->Label1, Qt::LeftButton);
    EXPECT_TRUE(existing<Form4>());
    QTest::mouseClick(again, Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_FALSE(existing<Form4>());
    EXPECT_EQ(sent().last(), rec::GameReturnNotice("bob"));
    c.socket().clearSent();
    form<Form4>()->show();
    existing<Form4>()->close();
    settle();
    EXPECT_EQ(sent(), QList<ChatRecord>{rec::InGameNotice("bob")});
    EXPECT_EQ(c.client().state().playerStatus(), QStringLiteral("In a Game"));
}
