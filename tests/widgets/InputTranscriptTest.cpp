#include "chat/HelpText.h"

#include "InputRoom.h"
#include "support/QtPrinters.h"

#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vantor;

namespace {

class InputTranscript : public ::testing::Test {
protected:
    // Two standard-coloured lines with "world" selected, the way a user selects it.
    void selectWorld() {
        room.transcript().setWritingColor(colour::Standard);
        AddChatLine(room.transcript(), "hello");
        AddChatLine(room.transcript(), "world");
        QTextCursor c = room.transcript().textCursor();
        c.setPosition(6);
        c.setPosition(11, QTextCursor::KeepAnchor);
        room.transcript().setTextCursor(c);
        ASSERT_EQ(room.transcript().textCursor().selectedText(), "world");
    }
    QColor colourOf(const QString& text) {
        for (const ChatTranscript::Run& run : room.transcript().runs()) {
            if (run.text.contains(text)) {
                return run.color;
            }
        }
        return {};
    }

    InputRoom room;
};

} // namespace

TEST_F(InputTranscript, HelpReplacesTheSelectionAndLeavesTheColourGreen) {
    selectWorld();
    room.input().setWritingColor(Qt::red);
    room.enter("/?");

    QString help;
    for (const char* line : CommandHelpLines) {
        help += QLatin1String(line) + QStringLiteral("\r\n");
    }
    EXPECT_EQ(room.transcript().transcriptText(), "hello\r\n" + help + "\r\n");
    EXPECT_EQ(colourOf("hello"), colour::Standard);
    EXPECT_EQ(colourOf("VT / Command Help"), colour::HelpAndRadio);
    EXPECT_EQ(colourOf("/PING USERNAME - Pings the user"), colour::HelpAndRadio);
    EXPECT_EQ(room.input().writingColor(), colour::Typing);
    EXPECT_EQ(room.input().text(), "");

    // Whatever is written next in the current colour is green.
    AddChatLine(room.transcript(), "next");
    EXPECT_EQ(colourOf("next"), colour::HelpAndRadio);
}

TEST_F(InputTranscript, RadioLineReplacesTheSelection) {
    selectWorld();
    room.enter("/PLAY KKRZ");
    EXPECT_EQ(room.transcript().transcriptText(), "hello\r\nBuffering Station.........\r\n\r\n");
    EXPECT_EQ(colourOf("Buffering"), colour::HelpAndRadio);
    EXPECT_EQ(room.fakes.radio.opened, QStringList{InputRoom::settings().kkrzStreamAddress});
    // The radio menu's buffering display is not started by the command.
    EXPECT_FALSE(room.main().Timer1->isActive());
    AddChatLine(room.transcript(), "next");
    EXPECT_EQ(colourOf("next"), colour::HelpAndRadio);
}

TEST_F(InputTranscript, TypingClicksAndDoubleClicksKeepTheTypingColour) {
    InputLine& input = room.input();
    input.setText("helo");
    input.setWritingColor(Qt::red);
    input.setCursorPosition(2);
    QTest::keyClick(&input, Qt::Key_L);
    EXPECT_EQ(input.text(), "hello");
    EXPECT_EQ(input.cursorPosition(), 5);
    EXPECT_EQ(input.writingColor(), colour::Typing);

    input.setWritingColor(Qt::red);
    QTest::mouseClick(&input, Qt::LeftButton);
    EXPECT_EQ(input.writingColor(), colour::Typing);
    input.setWritingColor(Qt::red);
    QTest::mouseDClick(&input, Qt::LeftButton);
    EXPECT_EQ(input.writingColor(), colour::Typing);
}
