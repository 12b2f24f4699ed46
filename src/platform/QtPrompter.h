#pragma once

#include "platform/Prompter.h"

namespace vantor {

// Message and input boxes as Qt dialogs. Each runs its own nested event loop (exec()), so
// sockets and timers keep working while the user reads.
class QtPrompter : public Prompter {
public:
    void messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
};

} // namespace vantor
