#include "platform/PendingConnections.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QTcpSocket>

namespace vantor::PendingConnections {

namespace {

struct Registry {
    QMutex mutex;
    int lastId = 0;
    QHash<int, QPointer<QTcpSocket>> waiting;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

int add(QTcpSocket* socket) {
    Registry& r = registry();
    QMutexLocker locker(&r.mutex);
    const int id = ++r.lastId;
    r.waiting.insert(id, socket);
    QObject::connect(socket, &QObject::destroyed, [id] {
        Registry& reg = registry();
        QMutexLocker lock(&reg.mutex);
        reg.waiting.remove(id);
    });
    return id;
}

QTcpSocket* take(int requestId) {
    Registry& r = registry();
    QMutexLocker locker(&r.mutex);
    QPointer<QTcpSocket> socket = r.waiting.take(requestId);
    return socket.data();
}

} // namespace vantor::PendingConnections
