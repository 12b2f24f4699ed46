#pragma once

#include <QString>

namespace vantor::server {

// The add-moderator command: reads the password, then adds the account to (or replaces its
// password in) the "moderators" file of the data folder. Returns the process exit code.
int runAddModerator(const QString& dataDir, const QString& email);

} // namespace vantor::server
