#include "game/GameRequestBuilder.h"

#include "game/GameLines.h"
#include "protocol/ClientRecords.h"

namespace vantor::game {

namespace {

QString blank(const char* flag) {
    return QLatin1Char(' ') + QLatin1StringView(flag);
}

} // namespace

void LaunchBuilder::program(const QString& configured) {
    ProgramWords parts = splitRendererSuffix(configured);
    line_.program = parts.program;
    line_.arguments += parts.arguments;
    line_.displayText += configured;
}

void LaunchBuilder::flagAndValue(const char* flag, const QString& value) {
    line_.displayText += blank(flag) + QLatin1Char(' ') + value;
    line_.arguments << QLatin1StringView(flag);
    // An empty value gives the port no argument, as splitting the shown line would.
    if (!value.isEmpty()) {
        line_.arguments << value;
    }
}

void LaunchBuilder::words(const QString& shown) {
    line_.displayText += shown;
    line_.arguments += blankSeparatedWords(shown);
}

const QString& executableOf(const GameConfig& config, Port port) {
    return port == Port::ZDoom ? config.zdoomExePath : config.zdoomGLExePath;
}

const QString& iwadOf(const GameConfig& config, Iwad iwad) {
    switch (iwad) {
    case Iwad::Doom:
        return config.doomWadPath;
    case Iwad::Doom2:
        return config.doom2WadPath;
    case Iwad::FinalDoom:
        return config.finalDoomWadPath;
    case Iwad::Plutonia:
        return config.plutoniaWadPath;
    case Iwad::Evilution:
        break;
    }
    return config.evilutionWadPath;
}

const GameChoice* chosenGame(const RequestChoices& choices) {
    const GameChoice* chosen = nullptr;
    for (const GameChoice& g : GameChoices) {
        if (choices.isTicked(g.box)) {
            chosen = &g;
        }
    }
    return chosen;
}

OptionTexts optionTexts(const RequestChoices& choices) {
    OptionTexts out;
    for (const OptionWord& o : OptionWords) {
        QString shown;
        if (o.value == ValueTaken::None) {
            if (!choices.isTicked(o.control)) {
                continue;
            }
            shown = blank(o.word);
        } else {
            QString value = choices.text(o.control);
            if (value.isEmpty()) {
                continue;
            }
            if (o.value == ValueTaken::LastTwo) {
                value = value.right(2);
            }
            shown = blank(o.word) + QLatin1Char(' ') + value;
        }
        out.host += shown;
        out.guest += shown;
        if (o.guestTrailingBlank) {
            out.guest += QLatin1Char(' ');
        }
    }
    return out;
}

int inviteeNumber(const RequestChoices& choices) {
    return choices.inviteeCount.toInt();
}

GameRequest buildGameRequest(const RequestChoices& choices, const GameConfig& config,
                             const RequestHost& host) {
    GameRequest out;
    out.recordsDemo = choices.isTicked("Check35");
    out.solo = choices.isTicked("Check37");
    const GameChoice* game = chosenGame(choices);
    if (!game) {
        return out;
    }
    out.gameCode = QLatin1StringView(game->code);

    LaunchBuilder line;
    line.setWorkingFolder(host.programFolder);
    line.program(executableOf(config, game->port));
    line.flagAndValue(flag::HostIwad, iwadOf(config, game->iwad));
    const OptionTexts options = optionTexts(choices);
    line.words(options.host);
    out.guestOptions = options.guest;
    if (out.recordsDemo) {
        line.flagAndValue(flag::Record,
                          pathInFolder(host.programFolder, QLatin1StringView(HostDemoName)));
    }

    const bool withWad = choices.externalWadName != QLatin1StringView(NoWad);
    if (!out.solo) {
        const int k = inviteeNumber(choices);
        line.flagAndValue(flag::Host, QString::number(k + 1));
        if (withWad) {
            line.flagAndValue(flag::File,
                              pathInFolder(config.externalWadFolder, choices.externalWadName));
        }
        rec::GameInviteFields f;
        f.inviteeCount = k;
        f.playerNicks = choices.slotNames;
        f.gameCode = out.gameCode;
        f.externalWadName = choices.externalWadName;
        f.skinName = choices.skinName;
        f.guestOptions = out.guestOptions;
        f.hostAddress = host.ownAddress;
        f.hostNick = host.ownNick;
        out.invite = rec::GameInvite(f);
    } else if (withWad) {
        line.flagAndValue(flag::File,
                          pathInFolder(config.externalWadFolder, choices.externalWadName));
    } else {
        line.words(QStringLiteral(" "));
    }
    out.hostLaunch = line.line();
    return out;
}

} // namespace vantor::game
