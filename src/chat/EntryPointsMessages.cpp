#include "chat/Client.h"
#include "chat/records/ChatRecord.h"

// The private-message and profile windows.
namespace vantor {

void Client::openPrivateMessage() {}
void Client::openOwnProfile() {}
void Client::showReceivedProfile(const ChatRecord&) {}

} // namespace vantor
