#include "game/GameDesk.h"

#include "game/Form1.h"
#include "game/Form3.h"
#include "game/GameConfig.h"
#include "game/GameLaunch.h"
#include "game/GameLines.h"
#include "game/config.h"
#include "game/request.h"

#include "chat/ChatConnection.h"
#include "chat/ChatTranscript.h"
#include "chat/Dispatcher.h"
#include "chat/UserList.h"
#include "chat/windows/frmMain.h"
#include "client/Client.h"
#include "platform/Prompter.h"
#include "protocol/ClientRecords.h"

#include <QPushButton>

namespace vantor::game {

namespace {

// Lights every waiting slot of that player: a nickname may have been invited twice.
void lightSlotsOf(Form1& waiting, const QString& nick, void (Form1::*light)(int)) {
    for (int slot = 1; slot <= Form1::SlotCount; ++slot) {
        if (waiting.playerNick(slot) == nick) {
            (waiting.*light)(slot);
        }
    }
}

// The configuration as a handler of a received record needs it: without all eleven values
// the record is dropped with the rest of its arrival, and nothing is shown.
GameConfig configForRecord(Client& client) {
    GameConfigRead read = readGameConfig(gameConfigPath(client.programFolder()));
    if (!read.has()) {
        throw HandlerFailure("the game configuration is missing or short");
    }
    return read.config;
}

QString refusedAddressText(const QString& who, const QString& address) {
    return QStringLiteral("%1 was refused: the host address \"%2\" is not an IPv4 address, "
                          "so no game was started.")
        .arg(who, address);
}

} // namespace

void GameDesk::makeWaitingWindow(const QString& title) {
    client_.form<Form1>()->setWindowTitle(title);
}

void GameDesk::showGameConfig() {
    client_.form<config>()->show();
}

void GameDesk::onGameInvite(const ChatRecord& r) {
    const GameConfig own = configForRecord(client_);
    GameInvitation inv;
    inv.gameCode = r.field(1);
    inv.externalWadName = r.field(2);
    inv.skinName = r.field(3);
    inv.guestOptions = r.field(4);
    inv.hostAddress = r.field(5);
    inv.hostNick = r.field(6);
    // Another user's text would become the address the game joins.
    if (!isDottedIPv4(inv.hostAddress)) {
        client_.msgBox(
            refusedAddressText(QStringLiteral("A game request from %1").arg(inv.hostNick),
                               inv.hostAddress),
            Prompter::Exclamation);
        return;
    }
    JoinPlan plan = planJoin(own, inv);
    // Games run in the program folder, as the host's does, where their demos go as well.
    plan.line.workingFolder = client_.programFolder();
    client_.state().setJoinLaunch(plan.line);
    // Nothing is written here; the next text without a colour of its own comes out black.
    client_.frmMain()->txtOutput->setWritingColor(Qt::black);
    client_.form<request>()->showInvitation(inv, plan.gameDisplayName, plan.leftOut);
}

void GameDesk::onGameStart(const ChatRecord&) {
    client_.form<Form3>()->show();
}

void GameDesk::onInviteAccept(const ChatRecord& r) {
    lightSlotsOf(*client_.form<Form1>(), r.field(1), &Form1::lightAccept);
}

void GameDesk::onInviteDecline(const ChatRecord& r) {
    Form1* waiting = client_.form<Form1>();
    lightSlotsOf(*waiting, r.field(1), &Form1::lightDecline);
    waiting->show();
}

void GameDesk::hostCsDoomServer() {
    const GameConfigRead read = readGameConfig(gameConfigPath(client_.programFolder()));
    if (!read.has()) {
        client_.msgBox(QStringLiteral("The game configuration could not be read, so no csDoom "
                                      "server was started. Set the paths in Tools > Config > "
                                      "Configure Games first."),
                       Prompter::Exclamation);
        return;
    }
    const LaunchLine server = csDoomServerLine(read.config.csDoomHostPath);
    if (server.isEmpty() ||
        !client_.platform().launcher->start(server, WindowStyle::MinimizedNoFocus)) {
        client_.msgBox(QStringLiteral("The csDoom server could not be started: \"%1\" did not "
                                      "run.")
                           .arg(server.program),
                       Prompter::Exclamation);
        return;
    }
    SessionState& state = client_.state();
    state.chatConnection().send(rec::CsHostNotice(state.userNick));
    client_.frmMain()->Command2->setEnabled(true);
    const LaunchLine own = csDoomClientLine(read.config.csDoomClientPath, state.ownAddress());
    if (!startGame(client_, own)) {
        return;
    }
    state.setPlayerStatus(QLatin1String(status::HostingCs));
}

void GameDesk::joinCsDoomGame() {
    SessionState& state = client_.state();
    state.chatConnection().send(
        rec::JoinAddressRequest(state.userList().currentEntry(), state.userNick));
}

void GameDesk::onJoinAddressResult(const ChatRecord& r) {
    const GameConfig own = configForRecord(client_);
    const QString& hostAddress = r.field(1);
    if (!isDottedIPv4(hostAddress)) {
        client_.msgBox(refusedAddressText(QStringLiteral("The csDoom join"), hostAddress),
                       Prompter::Exclamation);
        return;
    }
    showGameWindow(client_);
    startGame(client_, csDoomClientLine(own.csDoomClientPath, hostAddress));
}

void GameDesk::returnFromCsDoom() {
    SessionState& state = client_.state();
    state.chatConnection().send(rec::ReadyNotice(state.userNick));
    client_.frmMain()->Command2->setEnabled(false);
}

} // namespace vantor::game
