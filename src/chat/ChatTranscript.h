#pragma once

#include <QColor>
#include <QTextEdit>

namespace vantor {

// The chat transcript: runs of text, each with a 24-bit colour and a bold flag. Writers
// move the insertion point, set the writing colour and bold flag (both stay in force until
// set again) and insert text; CR LF ends a line. These few operations are the whole
// vocabulary every writer uses.
class ChatTranscript : public QTextEdit {
    Q_OBJECT
public:
    explicit ChatTranscript(QWidget* parent = nullptr);

    void caretToEnd();
    void setWritingColor(const QColor& color) { color_ = color; }
    QColor writingColor() const { return color_; }
    void setWritingBold(bool bold) { bold_ = bold; }
    bool writingBold() const { return bold_; }
    // Replaces the selection at the insertion point; the insertion point ends behind it.
    void insert(const QString& text);
    void clearAll();

    // The text as written, lines ended by CR LF.
    QString transcriptText() const;

    // One run of the transcript, for those who need to see its colours.
    struct Run {
        QString text;
        QColor color;
        bool bold;
        bool operator==(const Run&) const = default;
    };
    QList<Run> runs() const;

private:
    QColor color_ = Qt::black;
    bool bold_ = false;
};

// Appends one line in the current writing colour and bold flag.
void AddChatLine(ChatTranscript& transcript, const QString& text);

} // namespace vantor
