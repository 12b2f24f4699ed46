#pragma once

#include <QString>
#include <QStringList>

namespace vantor {

// Window style a started program is asked to take.
enum class WindowStyle { MaximizedFocus = 3, NormalNoFocus = 4, MinimizedNoFocus = 6 };

// Starts a program with an argument vector (never through a shell) and does not wait.
class Launcher {
public:
    virtual ~Launcher() = default;
    // False when the program could not be started.
    virtual bool start(const QString& program, const QStringList& arguments,
                       const QString& workingFolder, WindowStyle style) = 0;
};

// Opens a web address in the desktop's browser; false when nothing could open it.
class WebOpener {
public:
    virtual ~WebOpener() = default;
    virtual bool openPage(const QString& address) = 0;
};

} // namespace vantor
