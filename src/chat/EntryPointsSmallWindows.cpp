#include "chat/Client.h"
#include "chat/records/ChatRecord.h"

// The message of the day, kick, operator request, About and mute-list windows.
namespace vantor {

void Client::showMotd(const QString&) {}
void Client::showKickForm() {}
void Client::showMuteList() {}
void Client::showAbout() {}
void Client::showOperatorRequest() {}

} // namespace vantor
