#pragma once

#include "chat/ChatTranscript.h"
#include "chat/UserList.h"
#include "protocol/ChatRecord.h"

#include "support/LoggedInClient.h"
#include "support/QtPrinters.h"
#include "support/RecordPrinter.h"

#include <gtest/gtest.h>

#include <QDir>

#include <ostream>

namespace vantor {
inline void PrintTo(const ChatTranscript::Run& r, std::ostream* os) {
    *os << '{' << '"' << r.text.toStdString() << "\" rgb(" << r.color.red() << ','
        << r.color.green() << ',' << r.color.blue() << ')' << (r.bold ? " bold" : "") << '}';
}
} // namespace vantor

// A logged-in client whose chat room the server's records arrive in.
class DispatcherTest : public ::testing::Test {
protected:
    // Bytes from the server, as one arrival.
    void arrive(const QByteArray& bytes) { c.socket().arrive(bytes); }
    vantor::ChatTranscript& transcript() { return *c.main().txtOutput; }
    QList<vantor::ChatTranscript::Run> runs() { return transcript().runs(); }
    QStringList users() { return c.list().entries(); }
    FakePrompter& prompter() { return c.fakes.prompter; }
    QStringList played() const { return c.fakes.sound.played; }
    QString path(const QString& relative) const { return QDir(c.folder()).filePath(relative); }
    QString sound(const char* file) { return c.client().soundPath(QLatin1String(file)); }

    LoggedInClient c;
};
