#include "platform/LockFileInstanceGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>

namespace vantor {

namespace {

// Folders whose lock this process holds, and the guard holding each.
QMutex heldMutex;
QHash<QString, const LockFileInstanceGuard*>& heldFolders() {
    static QHash<QString, const LockFileInstanceGuard*> held;
    return held;
}

QString folderKey(const QString& programFolder) {
    const QFileInfo info(programFolder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

LockFileInstanceGuard::LockFileInstanceGuard(const QString& programFolder)
    : folder_(folderKey(programFolder)) {}

LockFileInstanceGuard::~LockFileInstanceGuard() {
    if (lock_) {
        QMutexLocker locker(&heldMutex);
        heldFolders().remove(folder_);
        lock_->unlock();
    }
}

bool LockFileInstanceGuard::anotherInstanceRunning() {
    QMutexLocker locker(&heldMutex);
    if (heldFolders().contains(folder_)) {
        return false;
    }
    auto lock = std::make_unique<QLockFile>(folder_ + QLatin1Char('/') + lockFileName());
    // Held for the whole run, so age never makes it stale; only a dead owner does.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        heldFolders().insert(folder_, this);
        return false;
    }
    // A folder where no lock can be written (read-only, missing) cannot tell; the user is
    // not kept from starting the program for that.
    return lock->error() == QLockFile::LockFailedError;
}

} // namespace vantor
