#pragma once

#include <QString>

#include <optional>

namespace vantor::server {

// Reads a new password from standard input. On a terminal it asks twice on standard error
// with echo off and insists that both match; otherwise it reads one line without a prompt,
// so scripts can pipe it in. Nothing when the input ends, the two differ or it is empty.
std::optional<QString> readNewPassword(QString* problem);

} // namespace vantor::server
