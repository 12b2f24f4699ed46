#include "server/ServerLog.h"

#include <QDateTime>

#include <cstdio>

namespace vantor::server {

QString printableLogLine(const QString& line) {
    QString out;
    out.reserve(line.size());
    for (const QChar ch : line) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
            out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += ch;
        }
    }
    return out;
}

LogSink standardErrorLog() {
    return [](const QString& line) {
        const QByteArray text = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + ' ' +
                                printableLogLine(line).toUtf8() + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        std::fflush(stderr);
    };
}

} // namespace vantor::server
