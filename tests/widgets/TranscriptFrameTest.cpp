#include "chat/ChatTranscript.h"

#include "support/QtPrinters.h"
#include "support/SignalWait.h"

#include <QTextCursor>

#include <gtest/gtest.h>

using namespace vantor;

// The transcript defers its layout, scroll and repaint while an arrival writes; these tests
// pin down that nothing is lost or left stuck by that.
class TranscriptFrame : public ::testing::Test {
protected:
    TranscriptFrame() {
        t.resize(400, 200);
        t.show();
    }
    int end() const { return t.document()->characterCount() - 1; }
    void writeArrival(const QString& line) {
        t.holdLayout();
        t.caretToEnd();
        t.insert(line);
        t.releaseLayout();
    }

    ChatTranscript t;
};

TEST_F(TranscriptFrame, HeldLinesAreThereAtOnceAndShownWhenTheFrameEnds) {
    writeArrival(QStringLiteral("first\r\n"));
    writeArrival(QStringLiteral("second\r\n"));
    EXPECT_EQ(t.transcriptText(), "first\r\nsecond\r\n");
    EXPECT_FALSE(t.viewport()->updatesEnabled());
    ASSERT_TRUE(waitUntil([&] { return t.viewport()->updatesEnabled(); }, 2000));
    EXPECT_EQ(t.textCursor().position(), end());
}

TEST_F(TranscriptFrame, AWriteOutsideAnArrivalEndsThePendingFrame) {
    writeArrival(QStringLiteral("from the server\r\n"));
    // The user's own command writes straight away, repaints and leaves the caret behind it.
    t.caretToEnd();
    t.insert(QStringLiteral("help line\r\n"));
    EXPECT_TRUE(t.viewport()->updatesEnabled());
    EXPECT_EQ(t.textCursor().position(), end());
    EXPECT_EQ(t.transcriptText(), "from the server\r\nhelp line\r\n");
}

TEST_F(TranscriptFrame, TheUsersSelectionDuringAFrameIsTheInsertionPoint) {
    t.caretToEnd();
    t.insert(QStringLiteral("hello world\r\n"));
    writeArrival(QStringLiteral("x\r\n"));
    QTextCursor selection(t.document());
    selection.setPosition(6);
    selection.setPosition(11, QTextCursor::KeepAnchor);
    t.setTextCursor(selection);
    t.insert(QStringLiteral("there"));
    EXPECT_EQ(t.transcriptText(), "hello there\r\nx\r\n");
}

TEST_F(TranscriptFrame, ABoxInsideAnArrivalShowsWhatWasWrittenSoFar) {
    t.holdLayout();
    t.caretToEnd();
    t.insert(QStringLiteral("before the box\r\n"));
    t.showHeldLines();
    EXPECT_TRUE(t.viewport()->updatesEnabled());
    EXPECT_EQ(t.textCursor().position(), end());
    // The rest of the arrival is written as it comes.
    t.caretToEnd();
    t.insert(QStringLiteral("after\r\n"));
    t.releaseLayout();
    EXPECT_TRUE(t.viewport()->updatesEnabled());
    EXPECT_EQ(t.textCursor().position(), end());
    EXPECT_EQ(t.transcriptText(), "before the box\r\nafter\r\n");
}
