#include "chat/ChatTranscript.h"

#include <QTextBlock>
#include <QTextCursor>

namespace vantor {

ChatTranscript::ChatTranscript(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    point_ = textCursor();
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(16);
    connect(&showTimer_, &QTimer::timeout, this, [this] {
        if (dirty_) {
            showPoint();
        }
        viewport()->setUpdatesEnabled(true);
    });
    // The user's own clicks and selections move the insertion point.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ChatTranscript::adoptUserCursor);
    connect(this, &QPlainTextEdit::selectionChanged, this, &ChatTranscript::adoptUserCursor);
}

void ChatTranscript::adoptUserCursor() {
    // Ignore the echo of our own moves, and moves the document's edits make while the
    // widget's cursor is about to be set from the insertion point anyway.
    if (!syncing_ && !dirty_) {
        point_ = textCursor();
    }
}

void ChatTranscript::pointMoved() {
    // Moving the widget's cursor makes it lay out and scroll to the cursor; while an arrival
    // writes many lines that is done once, when the layout is released.
    if (held_ > 0) {
        dirty_ = true;
    } else {
        showPoint();
    }
}

void ChatTranscript::showPoint() {
    showTimer_.stop();
    syncing_ = true;
    setTextCursor(point_);
    syncing_ = false;
    dirty_ = false;
}

void ChatTranscript::caretToEnd() {
    point_.clearSelection();
    point_.movePosition(QTextCursor::End);
    pointMoved();
}

void ChatTranscript::insert(const QString& text) {
    if (!formatValid_ || formatColor_ != color_ || formatBold_ != bold_) {
        format_ = QTextCharFormat();
        format_.setForeground(color_);
        format_.setFontWeight(bold_ ? QFont::Bold : QFont::Normal);
        formatColor_ = color_;
        formatBold_ = bold_;
        formatValid_ = true;
    }
    if (text.contains(QLatin1Char('\r'))) {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QString(QChar::ParagraphSeparator));
        point_.insertText(t, format_);
    } else {
        point_.insertText(text, format_);
    }
    pointMoved();
}

void ChatTranscript::holdLayout() {
    if (held_++ == 0) {
        // Repaints wait for the frame timer too: painting the visible lines after every
        // arrival would cost more than writing them.
        viewport()->setUpdatesEnabled(false);
        batch_ = QTextCursor(document());
        batch_.beginEditBlock();
    }
}

void ChatTranscript::releaseLayout() {
    if (held_ > 0 && --held_ == 0) {
        batch_.endEditBlock();
        // Scrolling to the new end costs a layout of the visible lines; a busy room does it
        // once a frame instead of once an arrival.
        if (!showTimer_.isActive()) {
            showTimer_.start();
        }
    }
}

void ChatTranscript::showHeldLines() {
    if (held_ > 0) {
        batch_.endEditBlock();
        if (dirty_) {
            showPoint();
        }
        viewport()->setUpdatesEnabled(true);
        viewport()->repaint();
        viewport()->setUpdatesEnabled(false);
        batch_.beginEditBlock();
    } else if (showTimer_.isActive()) {
        showTimer_.stop();
        if (dirty_) {
            showPoint();
        }
        viewport()->setUpdatesEnabled(true);
    }
}

void ChatTranscript::clearAll() {
    syncing_ = true;
    clear();
    syncing_ = false;
    point_ = textCursor();
    dirty_ = false;
}

QString ChatTranscript::transcriptText() const {
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

QList<ChatTranscript::Run> ChatTranscript::runs() const {
    QList<Run> out;
    auto add = [&](const QString& text, const QTextCharFormat& f) {
        QColor color = f.foreground().color();
        bool bold = f.fontWeight() >= QFont::Bold;
        if (!out.isEmpty() && out.last().color == color && out.last().bold == bold) {
            out.last().text += text;
        } else {
            out.append({text, color, bold});
        }
    };
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            add(it.fragment().text(), it.fragment().charFormat());
        }
        if (b.next().isValid()) {
            // The line break belongs to the run that ended the line.
            QTextCursor c(b);
            c.movePosition(QTextCursor::EndOfBlock);
            add(QStringLiteral("\r\n"), c.charFormat());
        }
    }
    return out;
}

void AddChatLine(ChatTranscript& transcript, const QString& text) {
    transcript.caretToEnd();
    transcript.insert(text + QStringLiteral("\r\n"));
}

} // namespace vantor
