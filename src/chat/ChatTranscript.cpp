#include "chat/ChatTranscript.h"

#include <QTextBlock>
#include <QTextCursor>

namespace vantor {

ChatTranscript::ChatTranscript(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    point_ = textCursor();
    frameTimer_.setSingleShot(true);
    frameTimer_.setInterval(16);
    connect(&frameTimer_, &QTimer::timeout, this, [this] {
        if (held_ > 0) {
            // An arrival is still being written (a box's event loop runs inside it).
            frameTimer_.start();
            return;
        }
        closeFrame();
    });
    // The user's own clicks and selections move the insertion point.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ChatTranscript::adoptUserCursor);
    connect(this, &QPlainTextEdit::selectionChanged, this, &ChatTranscript::adoptUserCursor);
}

ChatTranscript::~ChatTranscript() {
    if (frameOpen_) {
        batch_.endEditBlock();
    }
}

void ChatTranscript::adoptUserCursor() {
    // Our own moves and the moves our edits make are echoes, not the user's choice.
    if (syncing_ || inserting_) {
        return;
    }
    point_ = textCursor();
    dirty_ = false;
}

// While a busy room writes, the document's change handling (laying out the last screen of
// lines for the scroll bar), the scroll to the caret and the repaint would each cost more
// than the writing: they wait for the end of a frame, and then run once.
void ChatTranscript::openFrame() {
    if (frameOpen_) {
        return;
    }
    frameOpen_ = true;
    viewport()->setUpdatesEnabled(false);
    batch_ = QTextCursor(document());
    batch_.beginEditBlock();
    frameTimer_.start();
}

void ChatTranscript::closeFrame() {
    if (!frameOpen_) {
        return;
    }
    frameOpen_ = false;
    frameTimer_.stop();
    syncing_ = true;
    batch_.endEditBlock();
    if (dirty_) {
        setTextCursor(point_);
        dirty_ = false;
    }
    syncing_ = false;
    viewport()->setUpdatesEnabled(true);
}

void ChatTranscript::pointMoved() {
    if (frameOpen_) {
        dirty_ = true;
        return;
    }
    syncing_ = true;
    setTextCursor(point_);
    syncing_ = false;
    dirty_ = false;
}

void ChatTranscript::caretToEnd() {
    if (held_ == 0) {
        // Written outside an arrival: shown at once, after what the last frame held.
        closeFrame();
    }
    point_.clearSelection();
    point_.movePosition(QTextCursor::End);
    pointMoved();
}

void ChatTranscript::insert(const QString& text) {
    if (held_ == 0) {
        closeFrame();
    }
    if (!formatValid_ || formatColor_ != color_ || formatBold_ != bold_) {
        format_ = QTextCharFormat();
        format_.setForeground(color_);
        format_.setFontWeight(bold_ ? QFont::Bold : QFont::Normal);
        formatColor_ = color_;
        formatBold_ = bold_;
        formatValid_ = true;
    }
    inserting_ = true;
    if (text.contains(QLatin1Char('\r'))) {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QString(QChar::ParagraphSeparator));
        point_.insertText(t, format_);
    } else {
        point_.insertText(text, format_);
    }
    inserting_ = false;
    pointMoved();
}

void ChatTranscript::holdLayout() {
    ++held_;
    openFrame();
}

void ChatTranscript::releaseLayout() {
    if (held_ > 0) {
        --held_;
    }
}

void ChatTranscript::showHeldLines() {
    closeFrame();
}

void ChatTranscript::clearAll() {
    closeFrame();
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
