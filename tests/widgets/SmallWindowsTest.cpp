#include "chat/MuteList.h"
#include "chat/windows/Form5.h"
#include "chat/windows/Muted.h"
#include "chat/windows/Profile.h"
#include "chat/windows/frmGetOP.h"
#include "chat/windows/frmkick.h"
#include "client/Client.h"
#include "protocol/ClientRecords.h"

#include "support/LoggedInClient.h"
#include "support/QtPrinters.h"
#include "support/RecordPrinter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using namespace vantor;

namespace {

class SmallWindows : public ::testing::Test {
protected:
    // Records from the server, as one arrival of 8-bit text.
    void arrive(const QString& text) { room.socket().arrive(text.toLatin1()); }
    template <typename T> T* existing() { return room.client().existingForm<T>(); }
    // Lets the deferred deletion of unloaded windows run.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QStringList items(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) {
            out << combo->itemText(i);
        }
        return out;
    }
    static QStringList items(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            out << list->item(i)->text();
        }
        return out;
    }

    LoggedInClient room;
};

} // namespace

TEST_F(SmallWindows, KickSendsWhatWasChosenAndTypedWithMarkersKept) {
    room.addUsers({"al", "Bob[IG]", QStringLiteral("\u00A5cy")});
    arrive("Kicker\r\n");
    frmkick* kick = existing<frmkick>();
    ASSERT_NE(kick, nullptr);
    EXPECT_TRUE(kick->isVisible());
    EXPECT_EQ(kick->windowTitle(), "User Kick");
    EXPECT_EQ(items(kick->Combo1), room.list().entries());
    EXPECT_EQ(kick->Combo1->currentIndex(), -1);
    EXPECT_EQ(kick->Combo1->currentText(), "");

    kick->Combo1->setCurrentIndex(kick->Combo1->findText("Bob[IG]"));
    QTest::keyClicks(kick->Text1, "s3cret");
    QTest::keyClicks(kick->Text2, "mod@example.org");
    EXPECT_EQ(kick->Text1->displayText(), QString(6, QChar(0x00A4)));
    QTest::mouseClick(kick->Command1, Qt::LeftButton);

    EXPECT_EQ(room.sent(),
              QList<ChatRecord>{rec::KickRequest("bob", "Bob[IG]", "s3cret", "mod@example.org")});
    EXPECT_EQ(existing<frmkick>(), nullptr);
}

TEST_F(SmallWindows, KickWithAnEmptyListSendsTheEditFieldAsItStands) {
    for (const QString& typed : {QString(), QStringLiteral("someone else")}) {
        room.socket().clearSent();
        room.client().showKickForm();
        frmkick* kick = existing<frmkick>();
        ASSERT_NE(kick, nullptr);
        EXPECT_EQ(kick->Combo1->count(), 0);
        QTest::keyClicks(kick->Combo1->lineEdit(), typed);
        kick->Command1->click();
        EXPECT_EQ(room.sent(), QList<ChatRecord>{rec::KickRequest("bob", typed, "", "")});
        settle();
    }
}

TEST_F(SmallWindows, KickListIsFilledOncePerCreation) {
    room.addUsers({"al"});
    room.client().showKickForm();
    frmkick* kick = existing<frmkick>();
    QTest::keyClicks(kick->Text2, "typed");
    room.addUsers({"dan"});
    arrive("Kicker\r\n");
    EXPECT_EQ(existing<frmkick>(), kick);
    EXPECT_EQ(items(kick->Combo1), QStringList{"al"});
    EXPECT_EQ(kick->Text2->text(), "typed");

    QTest::mouseClick(kick->Command2, Qt::LeftButton);
    EXPECT_EQ(existing<frmkick>(), nullptr);
    settle();
    arrive("Kicker\r\n");
    ASSERT_NE(existing<frmkick>(), nullptr);
    EXPECT_EQ(items(existing<frmkick>()->Combo1), (QStringList{"al", "dan"}));
    EXPECT_EQ(existing<frmkick>()->Text2->text(), "");
    EXPECT_TRUE(room.sent().isEmpty());
}

TEST_F(SmallWindows, OperatorRequestSendsEmailThenPasswordAndCloses) {
    room.client().showOperatorRequest();
    frmGetOP* op = existing<frmGetOP>();
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isVisible());
    EXPECT_EQ(op->windowTitle(), "Request OP Status");
    EXPECT_FALSE(op->windowFlags() & Qt::WindowMaximizeButtonHint);
    QTest::keyClicks(op->txtEMail, "me@example.org");
    QTest::keyClicks(op->txtPassword, "hunter2");
    EXPECT_EQ(op->txtPassword->displayText(), "*******");
    QTest::mouseClick(op->cmdOK, Qt::LeftButton);

    EXPECT_EQ(room.sent(),
              QList<ChatRecord>{rec::OperatorRequest("bob", "me@example.org", "hunter2")});
    EXPECT_EQ(existing<frmGetOP>(), nullptr);
    settle();

    // Each opening starts empty; Cancel sends nothing.
    room.socket().clearSent();
    room.client().showOperatorRequest();
    ASSERT_NE(existing<frmGetOP>(), nullptr);
    EXPECT_EQ(existing<frmGetOP>()->txtEMail->text(), "");
    QTest::mouseClick(existing<frmGetOP>()->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(existing<frmGetOP>(), nullptr);
    EXPECT_TRUE(room.sent().isEmpty());
}

TEST_F(SmallWindows, OperatorRequestClosesEvenWhenNotConnected) {
    room.client().showOperatorRequest();
    room.socket().peerClose();
    room.socket().clearSent();
    existing<frmGetOP>()->cmdOK->click();
    EXPECT_EQ(existing<frmGetOP>(), nullptr);
    EXPECT_TRUE(room.sent().isEmpty());
    EXPECT_FALSE(room.client().ended());
}

TEST_F(SmallWindows, MotdReplacesWhileOpenAndHidesProfileOnlyWhenCreated) {
    arrive("MOTD\tWelcome to the room\r\n");
    Form5* motd = existing<Form5>();
    ASSERT_NE(motd, nullptr);
    EXPECT_TRUE(motd->isVisible());
    EXPECT_EQ(motd->windowTitle(), "Message Of The Day");
    EXPECT_EQ(motd->Text1->toPlainText(), "Welcome to the room");
    EXPECT_TRUE(motd->Text1->isReadOnly());
    ASSERT_NE(existing<Profile>(), nullptr);
    EXPECT_FALSE(existing<Profile>()->isVisible());

    existing<Profile>()->show();
    arrive("MOTD\tSecond notice\r\n");
    EXPECT_EQ(existing<Form5>(), motd);
    EXPECT_EQ(motd->Text1->toPlainText(), "Second notice");
    EXPECT_TRUE(existing<Profile>()->isVisible());

    QTest::mouseClick(motd->Command1, Qt::LeftButton);
    EXPECT_EQ(existing<Form5>(), nullptr);
    settle();
    arrive("MOTD\tThird\r\n");
    ASSERT_NE(existing<Form5>(), nullptr);
    EXPECT_TRUE(existing<Form5>()->isVisible());
    EXPECT_EQ(existing<Form5>()->Text1->toPlainText(), "Third");
    EXPECT_FALSE(existing<Profile>()->isVisible());
}

TEST_F(SmallWindows, MuteListWindowFollowsTheListAndHideMeKeepsIt) {
    room.client().muteList().add("BOB");
    room.client().showMuteList();
    Muted* muted = existing<Muted>();
    ASSERT_NE(muted, nullptr);
    EXPECT_TRUE(muted->isVisible());
    EXPECT_EQ(muted->windowTitle(), "People you have Muted");
    EXPECT_FALSE(muted->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(items(muted->List1), QStringList{"BOB"});

    QTest::mouseClick(muted->Command1, Qt::LeftButton);
    EXPECT_FALSE(muted->isVisible());
    // Added while hidden, in the order added, not sorted.
    room.client().muteList().add("AL");
    room.client().muteList().add("BOB");
    settle();
    EXPECT_EQ(existing<Muted>(), muted);
    EXPECT_EQ(items(muted->List1), (QStringList{"BOB", "AL", "BOB"}));

    // A close the window manager asks for hides it too.
    room.client().showMuteList();
    muted->close();
    settle();
    EXPECT_EQ(existing<Muted>(), muted);
    EXPECT_FALSE(muted->isVisible());
    room.client().muteList().removeAt(0);
    EXPECT_EQ(items(muted->List1), (QStringList{"AL", "BOB"}));
}
