#include "chat/Client.h"
#include "chat/windows/Pingme.h"

// The User Ping window.
namespace vantor {

void Client::showPingResult(const QString& targetAddress, const QString& targetNick) {
    if (Pingme* open = existingForm<Pingme>()) {
        open->setTarget(targetAddress, targetNick);
        open->show();
        return;
    }
    const Pingme::CreationTarget target(*this, targetAddress, targetNick);
    form<Pingme>()->show();
}

} // namespace vantor
