#include "server/SenderField.h"

namespace vantor::server {

namespace {
constexpr char WireModeratorMark = '\xA5';
}

bool namesOwnUser(QByteArrayView field, QByteArrayView nick, int grants, QByteArrayView marker) {
    qsizetype marks = 0;
    while (marks < field.size() && field[marks] == WireModeratorMark) {
        ++marks;
    }
    if (marks > grants) {
        return false;
    }
    const QByteArrayView rest = field.sliced(marks);
    if (rest == nick) {
        return true;
    }
    return !marker.isEmpty() && rest.size() == nick.size() + marker.size() &&
           rest.startsWith(nick) && rest.endsWith(marker);
}

QByteArrayView ownSenderField(QByteArrayView field, QByteArrayView nick, int grants,
                              QByteArrayView marker) {
    return namesOwnUser(field, nick, grants, marker) ? field : nick;
}

} // namespace vantor::server
