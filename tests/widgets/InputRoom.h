#pragma once

#include "chat/ChatTranscript.h"
#include "chat/InputLine.h"
#include "chat/windows/frmMain.h"
#include "protocol/ChatRecord.h"

#include "support/LoggedInClient.h"
#include "support/RecordPrinter.h"

#include <QTest>

#include <ostream>

// A logged-in chat room as "bob" whose two /PLAY stations have addresses, with the input
// line driven the way a user drives it.
class InputRoom : public LoggedInClient {
public:
    static vantor::ClientSettings settings() {
        vantor::ClientSettings s = testSettings();
        s.kkrzStreamAddress = QStringLiteral("http://kkrz.test/z100.asx");
        s.kwjjStreamAddress = QStringLiteral("http://kwjj.test/country.asx");
        return s;
    }

    InputRoom() : LoggedInClient(QStringLiteral("bob"), 1, settings()) {}

    vantor::InputLine& input() { return *main().txtinput; }
    vantor::ChatTranscript& transcript() { return *main().txtOutput; }
    QString status() { return client().state().playerStatus(); }

    // Types nothing: puts the line in the box, then presses Enter.
    void enter(const QString& line, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        input().setText(line);
        QTest::keyClick(&input(), Qt::Key_Return, modifiers);
    }
};
