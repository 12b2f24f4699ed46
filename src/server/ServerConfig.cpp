#include "server/ServerConfig.h"

#include "protocol/RecordWords.h"

#include <QCommandLineParser>
#include <QThread>

#include <algorithm>
#include <climits>

namespace vantor::server {

namespace {

ServerConfig invalid(const QString& problem) {
    ServerConfig config;
    config.mode = ServerConfig::Mode::Invalid;
    config.problem = problem;
    return config;
}

} // namespace

int defaultIoThreads() {
    return std::clamp(QThread::idealThreadCount(), 1, MaxDefaultIoThreads);
}

QString serverUsage(const QString& dataDefault) {
    return QStringLiteral(
               "Usage: vantor-server [--listen ADDRESS] [--port N] [--data DIR] [--flood-limit N]\n"
               "                    [--io-threads N] [--max-pending-checks N] [--max-per-address "
               "N]\n"
               "       vantor-server add-moderator EMAIL [--data DIR]\n"
               "\n"
               "Runs the Vantor chat server, or adds a moderator account (the password is read\n"
               "from the terminal without echo, or from standard input when that is no terminal).\n"
               "\n"
               "  --listen ADDRESS   address to listen on (default: all interfaces)\n"
               "  --port N           TCP port (default: 3069)\n"
               "  --data DIR         folder of the server's files, created when missing\n"
               "                     (default: %1)\n"
               "  --flood-limit N    records per second a client may send, with bursts of twice\n"
               "                     that; 0 switches the limit off (default: 50)\n"
               "  --io-threads N     threads that read and write the connections, beside the\n"
               "                     chat thread; 0 does everything on one thread (default: one\n"
               "                     per core, at most 4)\n"
               "  --max-pending-checks N\n"
               "                     moderator password checks that may wait or run at once;\n"
               "                     more are refused at once (default: 8)\n"
               "  --max-per-address N  connections at one time from one address, enough for a\n"
               "                     LAN party behind one router; 0 switches the limit off\n"
               "                     (default: 32)\n"
               "  --help             this text\n")
        .arg(dataDefault);
}

ServerConfig parseServerArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption listen(QStringLiteral("listen"), QString(), QStringLiteral("ADDRESS"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("N"));
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption flood(QStringLiteral("flood-limit"), QString(), QStringLiteral("N"));
    const QCommandLineOption io(QStringLiteral("io-threads"), QString(), QStringLiteral("N"));
    const QCommandLineOption checks(QStringLiteral("max-pending-checks"), QString(),
                                    QStringLiteral("N"));
    const QCommandLineOption perAddress(QStringLiteral("max-per-address"), QString(),
                                        QStringLiteral("N"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    parser.addOptions({listen, port, data, flood, io, checks, perAddress, help});
    if (!parser.parse(arguments)) {
        return invalid(parser.errorText());
    }

    ServerConfig config;
    if (parser.isSet(help)) {
        config.mode = ServerConfig::Mode::Help;
        return config;
    }
    config.dataDir = parser.value(data);

    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        if (positional.front() != QLatin1String("add-moderator")) {
            return invalid(QStringLiteral("unknown command: %1").arg(positional.front()));
        }
        if (positional.size() != 2 || positional[1].trimmed().isEmpty()) {
            return invalid(QStringLiteral("add-moderator needs exactly one e-mail address"));
        }
        if (parser.isSet(listen) || parser.isSet(port) || parser.isSet(flood) || parser.isSet(io) ||
            parser.isSet(checks) || parser.isSet(perAddress)) {
            return invalid(QStringLiteral("add-moderator takes only --data"));
        }
        config.mode = ServerConfig::Mode::AddModerator;
        config.email = positional[1].trimmed();
        return config;
    }

    if (parser.isSet(listen)) {
        QHostAddress address;
        if (!address.setAddress(parser.value(listen))) {
            return invalid(QStringLiteral("not an address: %1").arg(parser.value(listen)));
        }
        config.listen = address;
    }
    // The whole-number options: each with its range and the complaint for a value outside it.
    int portNumber = config.port;
    const struct {
        const QCommandLineOption& option;
        int min;
        int max;
        QString complaint;
        int& value;
    } numbers[] = {
        {port, 1, 65535, QStringLiteral("not a port: %1"), portNumber},
        {flood, 0, INT_MAX, QStringLiteral("not a record rate: %1"), config.floodLimit},
        {io, 0, MaxIoThreads,
         QStringLiteral("not a thread count from 0 to %1: %2").arg(MaxIoThreads), config.ioThreads},
        {checks, 1, INT_MAX, QStringLiteral("not a number of checks: %1"), config.maxPendingChecks},
        {perAddress, 0, INT_MAX, QStringLiteral("not a connection count: %1"),
         config.maxPerAddress},
    };
    for (const auto& n : numbers) {
        if (!parser.isSet(n.option)) {
            continue;
        }
        bool ok = false;
        const int value = parser.value(n.option).toInt(&ok);
        if (!ok || value < n.min || value > n.max) {
            return invalid(n.complaint.arg(parser.value(n.option)));
        }
        n.value = value;
    }
    config.port = quint16(portNumber);
    return config;
}

} // namespace vantor::server
