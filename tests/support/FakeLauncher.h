#pragma once

#include "platform/Launcher.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records every program start instead of starting anything; answers `result`.
class FakeLauncher : public vantor::Launcher {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        QString workingFolder;
        vantor::WindowStyle style = vantor::WindowStyle::NormalNoFocus;
    };

    QList<Launch> launches;
    bool result = true;

    bool start(const QString& program, const QStringList& arguments, const QString& workingFolder,
               vantor::WindowStyle style) override {
        launches.append({program, arguments, workingFolder, style});
        return result;
    }
};
