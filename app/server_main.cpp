#include "server/AddModerator.h"
#include "server/ChatServer.h"
#include "server/ServerConfig.h"
#include "server/ServerData.h"
#include "server/ShutdownSignals.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace vantor::server;

int main(int argc, char** argv) {
    // Qt's own event dispatcher: the GLib one re-registers a socket's write notifier on every
    // write, which at hundreds of users costs more than the writes themselves.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    const ServerConfig config = parseServerArguments(app.arguments());
#ifdef VANTOR_SYSTEM_DATA_DIR
    // Installed system-wide, the server's files live where its service keeps them.
    const QString defaultDataDir = QStringLiteral(VANTOR_SYSTEM_DATA_DIR);
    const QString usage = serverUsage(defaultDataDir);
#else
    const QString defaultDataDir =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("server-data"));
    const QString usage = serverUsage(QStringLiteral("server-data beside the executable"));
#endif
    switch (config.mode) {
    case ServerConfig::Mode::Help:
        std::fputs(usage.toLocal8Bit().constData(), stdout);
        return 0;
    case ServerConfig::Mode::Invalid:
        std::fprintf(stderr, "vantor-server: %s\n\n%s", config.problem.toLocal8Bit().constData(),
                     usage.toLocal8Bit().constData());
        return 2;
    case ServerConfig::Mode::AddModerator:
    case ServerConfig::Mode::Serve:
        break;
    }

    const QString dataDir = config.dataDir.isEmpty() ? defaultDataDir : config.dataDir;
    if (config.mode == ServerConfig::Mode::AddModerator) {
        return runAddModerator(dataDir, config.email);
    }

    ServerData data(dataDir);
    QString error;
    if (!data.open(&error)) {
        std::fprintf(stderr, "vantor-server: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    ServerLimits limits;
    limits.floodLimit = config.floodLimit;
    limits.ioThreads = config.ioThreads;
    limits.maxPendingChecks = config.maxPendingChecks;
    limits.maxPerAddress = config.maxPerAddress;
    ChatServer server(data, limits);
    if (!server.listen(config.listen, config.port, &error)) {
        std::fprintf(stderr, "vantor-server: cannot listen on %s port %u: %s\n",
                     config.listen.toString().toLocal8Bit().constData(), unsigned(config.port),
                     error.toLocal8Bit().constData());
        return 1;
    }
    ShutdownSignals shutdown;
    QObject::connect(&shutdown, &ShutdownSignals::shutdownRequested, &app, [](int number) {
        std::fprintf(stderr, "vantor-server: signal %d, shutting down\n", number);
        QCoreApplication::quit();
    });
    return app.exec();
}
