#pragma once

#include <QString>

namespace vantor {

// Message and input boxes. Both wait for the user: the real one runs a nested event loop,
// so socket events and timers keep running while a box is open.
class Prompter {
public:
    // Style numbers of a message box: its icon.
    enum Style { Plain = 0, Critical = 16, Exclamation = 48, Information = 64 };

    virtual ~Prompter() = default;
    // title is already resolved by the caller (a box without a title of its own shows the
    // program's title).
    virtual void messageBox(const QString& text, int style, const QString& title) = 0;
    // Returns the typed text, or an empty text when the user cancels.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
};

} // namespace vantor
