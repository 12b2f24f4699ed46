#include "chat/Client.h"
#include "chat/records/ChatRecord.h"

// The User Ping window.
namespace vantor {

void Client::showPingResult(const QString&, const QString&) {}

} // namespace vantor
