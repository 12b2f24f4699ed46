#pragma once

#include "platform/Launcher.h"

#include <QStringList>

// Records every page asked for; answers `result`.
class FakeWebOpener : public vantor::WebOpener {
public:
    QStringList pages;
    bool result = true;

    bool openPage(const QString& address) override {
        pages.append(address);
        return result;
    }
};
