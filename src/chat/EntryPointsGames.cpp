#include "chat/Client.h"
#include "chat/records/ChatRecord.h"

// The game, csDoom and file-transfer windows; until each exists its entry point does nothing.
namespace vantor {

void Client::showGameConfig() {}
void Client::showFileServer() {}
void Client::requestGame() {}
void Client::hostCsDoomServer() {}
void Client::joinCsDoomGame() {}
void Client::returnFromCsDoom() {}
void Client::onInviteAccept(const ChatRecord&) {}
void Client::onGameInvite(const ChatRecord&) {}
void Client::onGameStart(const ChatRecord&) {}
void Client::onInviteDecline(const ChatRecord&) {}
void Client::onJoinAddressResult(const ChatRecord&) {}
void Client::onFileAddressResult(const ChatRecord&) {}

} // namespace vantor
