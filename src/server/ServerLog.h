#pragma once

#include <QString>

#include <functional>

namespace vantor::server {

// Where the server's one-line reports go. The program writes them to standard error;
// tests collect them to check what was (and was not) written.
using LogSink = std::function<void(const QString& line)>;

// Control characters shown as \xNN: names and reasons come from clients, and a line break
// in one must not forge a log line of its own.
QString printableLogLine(const QString& line);

// Writes each line to standard error with a time stamp.
LogSink standardErrorLog();

} // namespace vantor::server
