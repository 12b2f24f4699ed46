#include "platform/SocketErrors.h"

#include "platform/SocketControl.h"

namespace vantor {

namespace {

// Qt reports unreachable hosts and networks and the kernel's connect time-out all as
// NetworkError; only its (untranslated) text tells them apart.
bool says(const QString& qtText, const char* phrase) {
    return qtText.contains(QLatin1String(phrase), Qt::CaseInsensitive);
}

} // namespace

SocketFailure connectFailure(QAbstractSocket::SocketError error, const QString& qtText,
                             const QString& host, quint16 port) {
    const QString where = QStringLiteral("%1 port %2").arg(host).arg(port);
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return {SocketControl::ErrConnectionRefused,
                QStringLiteral("Connection refused: no server is listening at %1").arg(where)};
    case QAbstractSocket::HostNotFoundError:
        return {SocketControl::ErrHostNotFound,
                QStringLiteral("Host not found: \"%1\" is not a valid address or a known host "
                               "name")
                    .arg(host)};
    case QAbstractSocket::SocketTimeoutError:
        return {SocketControl::ErrTimedOut,
                QStringLiteral("Connection timed out: %1 did not answer").arg(where)};
    case QAbstractSocket::SocketAccessError:
        return {SocketControl::ErrAccessDenied,
                QStringLiteral("Permission denied: this computer does not allow a connection to "
                               "%1")
                    .arg(where)};
    case QAbstractSocket::RemoteHostClosedError:
        return {SocketControl::ErrConnectionReset,
                QStringLiteral("Connection reset: %1 broke off the connection").arg(where)};
    case QAbstractSocket::NetworkError:
        if (says(qtText, "timed out")) {
            return {SocketControl::ErrTimedOut,
                    QStringLiteral("Connection timed out: %1 did not answer").arg(where)};
        }
        if (says(qtText, "host unreachable")) {
            return {SocketControl::ErrHostUnreachable,
                    QStringLiteral("Host unreachable: there is no route to %1; check the address "
                                   "and the network connection")
                        .arg(host)};
        }
        if (says(qtText, "network unreachable")) {
            return {SocketControl::ErrNetworkUnreachable,
                    QStringLiteral("Network unreachable: %1 cannot be reached from this "
                                   "computer; check the network connection")
                        .arg(host)};
        }
        if (says(qtText, "address in use")) {
            return {SocketControl::ErrAddressInUse,
                    QStringLiteral("Address in use: no free local port to reach %1").arg(where)};
        }
        break;
    default:
        break;
    }
    return {SocketControl::ErrOther,
            QStringLiteral("Network error with %1: %2").arg(where, qtText)};
}

SocketFailure listenFailure(QAbstractSocket::SocketError error, const QString& qtText,
                            quint16 port) {
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return {
            SocketControl::ErrAddressInUse,
            QStringLiteral("Address in use: port %1 is already used by another program").arg(port)};
    case QAbstractSocket::SocketAccessError:
        return {
            SocketControl::ErrAccessDenied,
            QStringLiteral("Permission denied: this program may not listen on port %1").arg(port)};
    default:
        return {SocketControl::ErrOther,
                QStringLiteral("Cannot listen on port %1: %2").arg(port).arg(qtText)};
    }
}

SocketFailure wrongStateFailure(const QString& what) {
    return {SocketControl::ErrWrongState,
            QStringLiteral("Wrong protocol or connection state for the requested transaction or "
                           "request: %1")
                .arg(what)};
}

} // namespace vantor
