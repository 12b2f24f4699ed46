#include "platform/QtProgramEnder.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vantor {

void QtProgramEnder::endProgram() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }
}

} // namespace vantor
