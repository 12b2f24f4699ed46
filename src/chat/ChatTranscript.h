#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>

namespace vantor {

// The chat transcript: runs of text, each with a 24-bit colour and a bold flag. Writers
// move the insertion point, set the writing colour and bold flag (both stay in force until
// set again) and insert text; CR LF ends a line. These few operations are the whole
// vocabulary every writer uses.
class ChatTranscript : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatTranscript(QWidget* parent = nullptr);
    ~ChatTranscript() override;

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

    // Lines written between these calls (one arrival's) are laid out and shown with the
    // frame they fall in, not line by line. Calls nest.
    void holdLayout();
    void releaseLayout();
    // Shows at once what the current frame holds (before a box opens).
    void showHeldLines();

private:
    QColor color_ = Qt::black;
    bool bold_ = false;
    int held_ = 0;
    bool frameOpen_ = false;
    QTimer frameTimer_;
    QTextCursor batch_;
    // The insertion point; the widget's cursor shows it, at once or when the frame ends.
    QTextCursor point_;
    bool dirty_ = false;
    bool syncing_ = false;
    bool inserting_ = false;
    // The format of the last run, reused while colour and weight stay.
    QTextCharFormat format_;
    QColor formatColor_;
    bool formatBold_ = false;
    bool formatValid_ = false;

    void adoptUserCursor();
    void openFrame();
    void closeFrame();
    void pointMoved();
};

// Appends one line in the current writing colour and bold flag.
void AddChatLine(ChatTranscript& transcript, const QString& text);

} // namespace vantor
