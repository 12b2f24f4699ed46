#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantor::server {

// Replaces the file in one step (a temporary file renamed over it), so a crash or a full disk
// leaves either the old content or the new, never half of one.
bool writeFileAtomically(const QString& path, const QByteArray& content, QString* error);

// The lines of a UTF-8 text file without their line ends (LF or CR LF); nothing when the
// file does not exist or cannot be read.
std::optional<QStringList> readTextLines(const QString& path, QString* error = nullptr);

// The same for a file that may not exist yet: a missing file has no lines.
std::optional<QStringList> readTextLinesIfPresent(const QString& path, QString* error = nullptr);

} // namespace vantor::server
