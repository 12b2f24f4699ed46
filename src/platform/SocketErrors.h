#pragma once

#include <QAbstractSocket>
#include <QString>

namespace vantor {

// A socket failure as the user is told about it: the classic socket error number, so the
// number means what it always meant, and a sentence that says what to check.
struct SocketFailure {
    int number = 0;
    QString description;
};

// A failed or broken outgoing connection to host:port. qtText is Qt's own error text,
// which tells apart the cases Qt reports under one error code.
SocketFailure connectFailure(QAbstractSocket::SocketError error, const QString& qtText,
                             const QString& host, quint16 port);

// A port that could not be opened for listening.
SocketFailure listenFailure(QAbstractSocket::SocketError error, const QString& qtText,
                            quint16 port);

// An operation the control cannot do in its present state (connect while connected, ...).
SocketFailure wrongStateFailure(const QString& what);

} // namespace vantor
