#include "chat/UserProfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vantor {

UserProfileRead readUserProfile(const QString& path) {
    UserProfileRead result;
    if (!QFileInfo::exists(path)) {
        result.outcome = UserProfileRead::Outcome::Missing;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    while (result.values.size() < ProfileValueCount && !file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n')) {
            line.chop(1);
        }
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        result.values.append(QString::fromLatin1(line));
    }
    result.outcome = result.values.size() == ProfileValueCount ? UserProfileRead::Outcome::Complete
                                                               : UserProfileRead::Outcome::Short;
    return result;
}

bool writeUserProfile(const QString& path, const QStringList& values, QString* errorText) {
    QByteArray bytes;
    for (QString value : values) {
        // A box shows a pasted line break as a space; keeping it would split the value
        // over two lines and move every later value one line down.
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        bytes += value.toLatin1();
        bytes += "\r\n";
    }
    QSaveFile file(path);
    // A failed write makes commit() discard the new file instead of putting it in place.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        if (file.commit()) {
            return true;
        }
    }
    if (errorText) {
        *errorText = file.errorString();
    }
    return false;
}

} // namespace vantor
