#include "platform/ProcessLauncher.h"

#include <QProcess>

namespace vantor {

bool ProcessLauncher::start(const QString& program, const QStringList& arguments,
                            const QString& workingFolder, WindowStyle /*style*/) {
    if (program.isEmpty()) {
        return false;
    }
    return QProcess::startDetached(program, arguments, workingFolder);
}

} // namespace vantor
