#include "platform/DesktopWebOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace vantor {

bool DesktopWebOpener::openPage(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.isEmpty()) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace vantor
