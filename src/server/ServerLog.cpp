#include "server/ServerLog.h"

#include <QDateTime>

#include <cstdio>

namespace vantor::server {

LogSink standardErrorLog() {
    return [](const QString& line) {
        const QByteArray text = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + ' ' +
                                line.toUtf8() + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        std::fflush(stderr);
    };
}

} // namespace vantor::server
