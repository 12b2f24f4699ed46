#include "server/AddModerator.h"

#include "server/ModeratorAccounts.h"
#include "server/PasswordPrompt.h"

#include <QDir>

#include <cstdio>

namespace vantor::server {

namespace {
void complain(const QString& text) {
    std::fprintf(stderr, "vantor-server: %s\n", text.toLocal8Bit().constData());
}
} // namespace

int runAddModerator(const QString& dataDir, const QString& email) {
    if (!QDir().mkpath(dataDir)) {
        complain(QStringLiteral("cannot create the data folder %1").arg(dataDir));
        return 1;
    }
    const QString path = QDir(dataDir).filePath(QStringLiteral("moderators"));
    ModeratorAccounts accounts;
    QString error;
    int skipped = 0;
    if (!accounts.load(path, &error, &skipped)) {
        complain(error);
        return 1;
    }
    if (skipped > 0) {
        complain(
            QStringLiteral("%1: %2 unreadable line(s) will be dropped").arg(path).arg(skipped));
    }
    QString problem;
    const std::optional<QString> password = readNewPassword(&problem);
    if (!password) {
        complain(problem);
        return 1;
    }
    accounts.set(email, *password);
    if (!accounts.save(path, &error)) {
        complain(error);
        return 1;
    }
    std::fprintf(stderr, "moderator %s saved in %s\n", email.toLocal8Bit().constData(),
                 path.toLocal8Bit().constData());
    return 0;
}

} // namespace vantor::server
