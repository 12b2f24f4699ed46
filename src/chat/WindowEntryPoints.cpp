#include "chat/Client.h"
#include "chat/records/ChatRecord.h"

// The windows behind these entry points come with their own subsystems; until a window
// exists its entry point does nothing.
namespace vantor {

void Client::showMotd(const QString&) {}
void Client::showKickForm() {}
void Client::showReceivedProfile(const ChatRecord&) {}
void Client::showPingResult(const QString&, const QString&) {}
void Client::showMuteList() {}
void Client::openPrivateMessage() {}
void Client::openOwnProfile() {}
void Client::showAbout() {}
void Client::showOperatorRequest() {}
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
