#pragma once

#include "platform/InstanceGuard.h"

#include <QString>

#include <memory>

class QLockFile;

namespace vantor {

// One running copy per program folder, told by a lock file in that folder. The first
// question takes the lock, which is then held until the guard is destroyed (for the
// application: until the process ends). A lock left by a process that died is taken over.
// Within one process, any guard for a folder that this process already holds answers
// false: the holder is this very program.
class LockFileInstanceGuard : public InstanceGuard {
public:
    explicit LockFileInstanceGuard(const QString& programFolder);
    ~LockFileInstanceGuard() override;

    bool anotherInstanceRunning() override;

    static QString lockFileName() { return QStringLiteral(".vantor.lock"); }

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace vantor
