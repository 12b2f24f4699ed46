#pragma once

#include "game/GameConfig.h"
#include "platform/Launcher.h"

#include <QString>
#include <QStringList>

namespace vantor::game {

// A configured executable split into what runs and the words that follow it: the ZDoomGL
// path may end in one of the renderer suffixes, whose words are arguments, not part of the
// file name.
struct ProgramWords {
    QString program;
    QStringList arguments;
};
ProgramWords splitRendererSuffix(const QString& configuredPath);

// A file in a folder, joined with the platform's separator as the user typed the folder.
QString pathInFolder(const QString& folder, const QString& fileName);

// A name another user sent that may name a file in one of our folders: not empty, no
// separator of either kind, no NUL, and neither "." nor "..".
bool isBareFileName(const QString& name);

// The blank-separated words of a text, runs of blanks counting as one.
QStringList blankSeparatedWords(const QString& text);

// A dotted IPv4 address: four decimal numbers 0 to 255 of one to three digits.
bool isDottedIPv4(const QString& text);

// The game request as it arrived ("GAME", fields 1 to 6).
struct GameInvitation {
    QString gameCode;
    QString externalWadName;
    QString skinName;
    QString guestOptions;
    QString hostAddress;
    QString hostNick;
};

// The invited player's own game, built from the player's own configuration: what the Game
// Request window shows and the line the final OK starts. Words of the request that may not
// reach the program are left out of both the line and its text, and listed in leftOut.
struct JoinPlan {
    QString gameDisplayName; // empty for a code this client does not know
    LaunchLine line;
    QStringList leftOut; // one readable note per word left out
};
JoinPlan planJoin(const GameConfig& config, const GameInvitation& invitation);

// The options a guest's line may carry: each option word of the request window's table, with
// its one value word where it takes one (a value may not begin with "-" or "+"). Everything
// else is left out and noted. When nothing is left out the text comes back unchanged, blanks
// and all; otherwise it is the accepted words, each behind one blank.
struct GuestWords {
    QString text;
    QStringList arguments;
    QStringList leftOut;
};
GuestWords filterGuestOptions(const QString& guestOptions);

// The final OK's line: the join line, then " -record " and the demo path behind its CR LF.
LaunchLine withDemo(const LaunchLine& joinLine, const QString& programFolder,
                    const QString& demoName);

// The csDoom programs: the server alone, and a client connecting to an address.
LaunchLine csDoomServerLine(const QString& serverPath);
LaunchLine csDoomClientLine(const QString& clientPath, const QString& address);

} // namespace vantor::game
