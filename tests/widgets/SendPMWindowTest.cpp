#include "chat/ChatTranscript.h"
#include "chat/InputLine.h"
#include "chat/TranscriptColours.h"
#include "chat/windows/SendPM.h"
#include "chat/windows/frmMain.h"
#include "client/Client.h"
#include "protocol/ClientRecords.h"

#include "support/LoggedInClient.h"
#include "support/QtPrinters.h"
#include "support/RecordPrinter.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using namespace vantor;

namespace vantor {
inline void PrintTo(const ChatTranscript::Run& r, std::ostream* os) {
    *os << '{' << '"' << r.text.toStdString() << "\" rgb(" << r.color.red() << ','
        << r.color.green() << ',' << r.color.blue() << ")}";
}
} // namespace vantor

namespace {

using TextRun = ChatTranscript::Run;

class SendPMWindow : public ::testing::Test {
protected:
    SendPMWindow() { room.addUsers({"al", "cy", "dan[AW]"}); }

    // The user list's "Private Message" for the entry the user clicks first.
    SendPM* openFor(const QString& entry) {
        room.clickEntry(entry);
        room.main().mnuPM->trigger();
        return window();
    }
    void doubleClick(const QString& entry) {
        QListWidgetItem* item = room.list().findItems(entry, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        QRect r = room.list().visualItemRect(item);
        QTest::mouseClick(room.list().viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(room.list().viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    SendPM* window() { return room.client().existingForm<SendPM>(); }
    ChatTranscript& transcript() { return *room.main().txtOutput; }

    LoggedInClient room;
};

} // namespace

TEST_F(SendPMWindow, SendGoesOutEchoesInTwoColoursThenResetsAndCloses) {
    AddChatLine(transcript(), QStringLiteral("earlier line"));
    transcript().setWritingColor(Qt::white);
    room.main().txtinput->setWritingColor(Qt::white);
    // A selection in the transcript does not move the echo from the end.
    QTextCursor c = transcript().textCursor();
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    transcript().setTextCursor(c);

    SendPM* pm = openFor("dan[AW]");
    ASSERT_NE(pm, nullptr);
    EXPECT_TRUE(pm->isVisible());
    EXPECT_EQ(pm->windowTitle(), "Private Message to : dan[AW]");
    EXPECT_EQ(pm->Label2->text(), "dan[AW]");
    pm->Text1->setText(QStringLiteral("game at 9, ok?"));
    QTest::mouseClick(pm->Command1, Qt::LeftButton);

    EXPECT_EQ(room.sent(),
              QList<ChatRecord>{rec::PrivateMessageSend("dan[AW]", "game at 9, ok?", "bob")});
    EXPECT_EQ(transcript().runs(),
              (QList<TextRun>{{"earlier line\r\n", colour::Standard, false},
                              {"Private Message To dan[AW]: ", colour::PmHeading, false},
                              {"game at 9, ok?\r\n", colour::PmText, false}}));
    EXPECT_EQ(transcript().writingColor(), colour::Standard);
    EXPECT_EQ(room.main().txtinput->writingColor(), colour::Typing);
    EXPECT_EQ(window(), nullptr);

    // The next opening is a new window with an empty message.
    SendPM* again = openFor("al");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Text1->text(), "");
}

TEST_F(SendPMWindow, CancelEmptiesAndHidesAndTheNextOpeningAddressesTheNewEntry) {
    SendPM* pm = openFor("al");
    pm->Text1->setText(QStringLiteral("never mind"));
    QTest::mouseClick(pm->Command2, Qt::LeftButton);
    EXPECT_EQ(window(), pm);
    EXPECT_FALSE(pm->isVisible());
    EXPECT_EQ(pm->Text1->text(), "");

    EXPECT_EQ(openFor("cy"), pm);
    EXPECT_TRUE(pm->isVisible());
    EXPECT_EQ(pm->windowTitle(), "Private Message to : cy");
    EXPECT_EQ(pm->Label2->text(), "cy");
    EXPECT_TRUE(room.sent().isEmpty());
}

TEST_F(SendPMWindow, ADoubleClickReAddressesTheOpenWindowAndKeepsTheText) {
    SendPM* pm = openFor("al");
    pm->Text1->setText(QStringLiteral("half typed"));
    doubleClick("cy");
    EXPECT_EQ(window(), pm);
    EXPECT_EQ(pm->windowTitle(), "Private Message to : cy");
    EXPECT_EQ(pm->Label2->text(), "cy");
    EXPECT_EQ(pm->Text1->text(), "half typed");

    // A hidden window keeps the text just as well.
    pm->hide();
    doubleClick("dan[AW]");
    EXPECT_TRUE(pm->isVisible());
    EXPECT_EQ(pm->Label2->text(), "dan[AW]");
    EXPECT_EQ(pm->Text1->text(), "half typed");
}

TEST_F(SendPMWindow, WithNoCurrentEntryTheRecipientIsEmptyAndStillSent) {
    room.main().mnuPM->trigger();
    SendPM* pm = window();
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pm->windowTitle(), "Private Message to : ");
    EXPECT_EQ(pm->Label2->text(), "");
    QTest::mouseClick(pm->Command1, Qt::LeftButton);
    EXPECT_EQ(room.sent(), QList<ChatRecord>{rec::PrivateMessageSend("", "", "bob")});
    EXPECT_EQ(window(), nullptr);
}

TEST_F(SendPMWindow, WithoutAConnectionNothingIsEchoedAndTheMessageWaits) {
    SendPM* pm = openFor("al");
    room.socket().peerClose();
    const QList<TextRun> before = transcript().runs();
    pm->Text1->setText(QStringLiteral("are you there?"));
    QTest::mouseClick(pm->Command1, Qt::LeftButton);
    EXPECT_TRUE(room.socket().sent.isEmpty());
    EXPECT_EQ(transcript().runs(), before);
    EXPECT_EQ(window(), pm);
    EXPECT_TRUE(pm->isVisible());
    EXPECT_EQ(pm->Text1->text(), "are you there?");
    EXPECT_FALSE(room.client().ended());
}

TEST_F(SendPMWindow, EnterAndEscapePressNoButton) {
    SendPM* pm = openFor("al");
    pm->Text1->setText(QStringLiteral("hello"));
    for (QWidget* focus : {static_cast<QWidget*>(pm->Text1), static_cast<QWidget*>(pm->Command1),
                           static_cast<QWidget*>(pm->Command2)}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(focus, key);
        }
    }
    EXPECT_TRUE(room.sent().isEmpty());
    EXPECT_EQ(window(), pm);
    EXPECT_TRUE(pm->isVisible());
    EXPECT_EQ(pm->Text1->text(), "hello");
}

TEST_F(SendPMWindow, LooksTheWayItIsDrawn) {
    SendPM* pm = openFor("al");
    EXPECT_EQ(pm->Label1->text(), "Private Message to: ");
    EXPECT_EQ(pm->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(pm->Label2->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(pm->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(pm->Command1->text(), "&Send");
    EXPECT_EQ(pm->Command2->text(), "&Cancel");
    EXPECT_EQ(pm->minimumSize(), pm->maximumSize());
    EXPECT_FALSE(pm->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(pm->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The recipient is another user's name, shown as typed rather than read as markup.
    room.addUsers({"<b>x</b>"});
    openFor("<b>x</b>");
    EXPECT_EQ(pm->Label2->textFormat(), Qt::PlainText);
}
