#pragma once

#include "platform/Prompter.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

// Records every box instead of showing it. Input boxes answer from a queue the test fills
// (an empty text, as Cancel gives, once it runs dry). whileOpen runs inside every box, as
// if during the nested event loop of a real one: a test can let data arrive there.
class FakePrompter : public vantor::Prompter {
public:
    struct Box {
        QString text;
        int style = 0;
        QString title;
    };
    struct Input {
        QString prompt;
        QString title;
        QString defaultText;
    };

    QList<Box> boxes;
    QList<Input> inputs;
    QQueue<QString> answers;
    std::function<void()> whileOpen;

    void messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;

    // The texts of every message box so far, in order.
    QStringList texts() const;
};
