#include "FakePrompter.h"

#include <QStringList>

void FakePrompter::messageBox(const QString& text, int style, const QString& title) {
    boxes.append({text, style, title});
    if (whileOpen) {
        whileOpen();
    }
}

QString FakePrompter::inputBox(const QString& prompt, const QString& title,
                               const QString& defaultText) {
    inputs.append({prompt, title, defaultText});
    if (whileOpen) {
        whileOpen();
    }
    return answers.isEmpty() ? QString() : answers.dequeue();
}

QStringList FakePrompter::texts() const {
    QStringList result;
    for (const Box& box : boxes) {
        result.append(box.text);
    }
    return result;
}
