#pragma once

#include <QColor>
#include <QLineEdit>

namespace vantor {

// The one-line input box under the transcript. Its writing colour is the colour typed text
// shows in; Enter is handed to the owner and never adds to the text.
class InputLine : public QLineEdit {
    Q_OBJECT
public:
    explicit InputLine(QWidget* parent = nullptr);

    void setWritingColor(const QColor& color);
    QColor writingColor() const { return color_; }

Q_SIGNALS:
    // KeyDown with the key code and shift state, for every key.
    void keyDown(int keyCode, int shift);
    void clicked();
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor color_;
};

} // namespace vantor
