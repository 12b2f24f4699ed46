#include "chat/ChatTranscript.h"

#include <QTextBlock>
#include <QTextCursor>

namespace vantor {

ChatTranscript::ChatTranscript(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
}

void ChatTranscript::caretToEnd() {
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
}

void ChatTranscript::insert(const QString& text) {
    QTextCharFormat format;
    format.setForeground(color_);
    format.setFontWeight(bold_ ? QFont::Bold : QFont::Normal);
    QString t = text;
    t.replace(QLatin1String("\r\n"), QString(QChar::ParagraphSeparator));
    QTextCursor c = textCursor();
    c.insertText(t, format);
    setTextCursor(c);
}

void ChatTranscript::clearAll() {
    clear();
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
