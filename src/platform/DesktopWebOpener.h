#pragma once

#include "platform/Launcher.h"

namespace vantor {

// Opens pages with the desktop's chosen browser.
class DesktopWebOpener : public WebOpener {
public:
    bool openPage(const QString& address) override;
};

} // namespace vantor
