#include "chat/DispatchProfileFile.h"

#include <QFile>
#include <QFileInfo>

namespace vantor {

ProfileReplyRead readProfileReplyValues(const QString& path) {
    ProfileReplyRead result;
    if (!QFileInfo::exists(path)) {
        result.outcome = ProfileReplyRead::Outcome::Missing;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    for (int k = 0; k < ProfileValueCount; ++k) {
        if (file.atEnd()) {
            return result;
        }
        QByteArray line = file.readLine();
        if (line.endsWith('\n')) {
            line.chop(1);
        }
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        result.values.append(QString::fromLatin1(line));
    }
    result.outcome = ProfileReplyRead::Outcome::Read;
    return result;
}

} // namespace vantor
