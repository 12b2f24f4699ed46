#include "game/GameLines.h"

#include "game/GameOptions.h"
#include "game/GameRequestBuilder.h"

#include <QRegularExpression>

namespace vantor::game {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The invited player's name of each game, by port and game data file.
struct GameName {
    Iwad iwad;
    const char* name;
};
constexpr GameName kGameNames[] = {
    {Iwad::Doom, "DOOM"},         {Iwad::Doom2, "DOOM2"},         {Iwad::FinalDoom, "Final DOOM"},
    {Iwad::Plutonia, "Plutonia"}, {Iwad::Evilution, "Evilution"},
};

QString displayName(const GameChoice& game) {
    const char* port = game.port == Port::ZDoom ? "ZDOOM" : "GLDOOM";
    for (const GameName& g : kGameNames) {
        if (g.iwad == game.iwad) {
            return QLatin1String(port) + QStringLiteral(" / ") + QLatin1String(g.name);
        }
    }
    return QString();
}

bool isNoWad(const QString& name) {
    return name == QLatin1String(NoWad);
}

} // namespace

ProgramWords splitRendererSuffix(const QString& configuredPath) {
    for (const RendererSuffix& r : RendererSuffixes) {
        const QLatin1String suffix(r.suffix);
        if (configuredPath.endsWith(suffix) && configuredPath.size() > suffix.size()) {
            return {configuredPath.chopped(suffix.size()), blankSeparatedWords(suffix)};
        }
    }
    return {configuredPath, {}};
}

QString pathInFolder(const QString& folder, const QString& fileName) {
    return folder + QLatin1Char('/') + fileName;
}

bool isBareFileName(const QString& name) {
    // A NUL would end the argument early when the program starts: "..\0x" would become "..".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

bool isDottedIPv4(const QString& text) {
    // Anchored at the very end: "$" alone would also match before a closing line feed.
    static const QRegularExpression kPattern(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})")));
    const QRegularExpressionMatch m = kPattern.match(text);
    if (!m.hasMatch()) {
        return false;
    }
    for (int i = 1; i <= 4; ++i) {
        if (m.captured(i).toInt() > 255) {
            return false;
        }
    }
    return true;
}

GuestWords filterGuestOptions(const QString& guestOptions) {
    GuestWords out;
    const QStringList given = blankSeparatedWords(guestOptions);
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& word = given[i];
        const OptionWord* option = findOptionWord(word);
        if (!option) {
            out.leftOut << QStringLiteral("the option \"%1\"").arg(word);
            continue;
        }
        if (!option->takesValue()) {
            out.arguments << word;
            continue;
        }
        const bool hasValue = i + 1 < given.size() && !given[i + 1].startsWith(QLatin1Char('-')) &&
                              !given[i + 1].startsWith(QLatin1Char('+'));
        if (!hasValue) {
            out.leftOut << QStringLiteral("the option \"%1\" without its value").arg(word);
            continue;
        }
        out.arguments << word << given[i + 1];
        ++i;
    }
    if (out.leftOut.isEmpty()) {
        out.text = guestOptions;
    } else {
        for (const QString& a : std::as_const(out.arguments)) {
            out.text += QLatin1Char(' ') + a;
        }
    }
    return out;
}

JoinPlan planJoin(const GameConfig& config, const GameInvitation& inv) {
    JoinPlan plan;
    QString start;
    ProgramWords program;
    if (const GameChoice* game = findGameCode(inv.gameCode)) {
        plan.gameDisplayName = displayName(*game);
        const QString& exe = executableOf(config, game->port);
        const QString& iwad = iwadOf(config, game->iwad);
        start = exe + QLatin1Char(' ') + QLatin1String(flag::GuestIwad) + QLatin1Char(' ') + iwad;
        program = splitRendererSuffix(exe);
        program.arguments << QLatin1String(flag::GuestIwad) << iwad;
    }
    program.arguments << QLatin1String(flag::Join) << inv.hostAddress;

    // A skin takes the place of the add-on wad.
    QString filePart;
    QString fileArgument;
    auto takeFile = [&](const QString& name, const QString& folder, const char* what) {
        if (isNoWad(name)) {
            return;
        }
        if (!isBareFileName(name)) {
            plan.leftOut << QStringLiteral("the %1 \"%2\"").arg(QLatin1String(what), name);
            return;
        }
        fileArgument = pathInFolder(folder, name);
        filePart = QLatin1String(flag::File) + QLatin1Char(' ') + fileArgument;
    };
    takeFile(inv.externalWadName, config.externalWadFolder, "wad");
    takeFile(inv.skinName, config.externalWadFolder2, "skin");
    if (!fileArgument.isEmpty()) {
        program.arguments << QLatin1String(flag::File) << fileArgument;
    }

    const GuestWords options = filterGuestOptions(inv.guestOptions);
    program.arguments << options.arguments;
    plan.leftOut << options.leftOut;

    plan.line.program = program.program;
    plan.line.arguments = program.arguments;
    plan.line.displayText = start + QLatin1Char(' ') + QLatin1String(flag::Join) +
                            QLatin1Char(' ') + inv.hostAddress + QLatin1Char(' ') + filePart +
                            QLatin1Char(' ') + options.text + kCrLf;
    return plan;
}

LaunchLine withDemo(const LaunchLine& joinLine, const QString& programFolder,
                    const QString& demoName) {
    LaunchLine line = joinLine;
    const QString demoPath = pathInFolder(programFolder, demoName);
    line.arguments << QLatin1String(flag::Record) << demoPath;
    line.displayText +=
        QLatin1Char(' ') + QLatin1String(flag::Record) + QLatin1Char(' ') + demoPath;
    return line;
}

LaunchLine csDoomServerLine(const QString& serverPath) {
    LaunchLine line;
    line.program = serverPath;
    line.displayText = serverPath;
    return line;
}

LaunchLine csDoomClientLine(const QString& clientPath, const QString& address) {
    LaunchLine line;
    line.program = clientPath;
    line.arguments = {QLatin1String(flag::Connect), address};
    line.displayText =
        clientPath + QLatin1Char(' ') + QLatin1String(flag::Connect) + QLatin1Char(' ') + address;
    return line;
}

QStringList blankSeparatedWords(const QString& text) {
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace vantor::game
