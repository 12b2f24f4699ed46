#pragma once

#include "protocol/RecordWords.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace vantor::server {

// The I/O threads when none are asked for: one per core, up to MaxDefaultIoThreads. Beyond a
// few, the chat thread's own work limits the server, not the writing.
inline constexpr int MaxDefaultIoThreads = 4;
inline constexpr int MaxIoThreads = 64;
int defaultIoThreads();

// What the command line asks for.
struct ServerConfig {
    enum class Mode { Serve, AddModerator, Help, Invalid };

    Mode mode = Mode::Serve;
    QHostAddress listen = QHostAddress::Any;
    quint16 port = ChatPort;
    QString dataDir; // empty: "server-data" beside the executable
    int floodLimit = 50;
    int ioThreads = defaultIoThreads(); // threads that read and write the sockets
    int maxPendingChecks = 8;           // moderator account checks waiting or running at once
    int maxPerAddress = 32;             // connections at one time from one address; 0 = no limit
    QString email;                      // add-moderator only
    QString problem;                    // Invalid only: what was wrong
};

// Reads the arguments (program name first, as QCoreApplication::arguments() gives them).
ServerConfig parseServerArguments(const QStringList& arguments);

// dataDefault: where the files are kept without --data, as the help should say it.
QString serverUsage(const QString& dataDefault);

} // namespace vantor::server
