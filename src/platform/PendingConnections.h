#pragma once

class QTcpSocket;

namespace vantor {

// Incoming connections that a listener has announced and nobody has accepted yet, by
// request id. Ids are unique in the process, like the socket handles they stand for, so a
// connection announced by one control may be accepted by another. The registry does not
// own the sockets: each belongs to the control that announced it until one accepts it,
// and a socket that is destroyed leaves the registry by itself.
namespace PendingConnections {

int add(QTcpSocket* socket);
// The waiting socket, removed from the registry; nullptr for an unknown or vanished id.
QTcpSocket* take(int requestId);

} // namespace PendingConnections

} // namespace vantor
