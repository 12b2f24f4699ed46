#include "chat/Client.h"

#include "chat/ChatConnection.h"
#include "chat/ClientVersion.h"
#include "chat/Dispatcher.h"
#include "chat/MuteList.h"
#include "chat/windows/frmLogin.h"
#include "chat/windows/frmMain.h"
#include "game/Form1.h"
#include "platform/ProgramEnder.h"
#include "platform/Prompter.h"
#include "platform/SoundPlayer.h"

#include <QDir>
#include <QFileInfo>

// The pictures are compiled into the client library, which a static link would otherwise
// drop.
static void initClientResources() { Q_INIT_RESOURCE(vantor); }

namespace vantor {

Client::Client(QString programFolder, PlatformServices platform, ClientSettings settings)
    : programFolder_(std::move(programFolder)), platform_(platform), settings_(std::move(settings)),
      state_(*this), programTitle_(QLatin1String(ProgramTitle)),
      dispatcher_(std::make_unique<Dispatcher>(*this)), muteList_(new MuteList(this)) {
    initClientResources();
    state_.serverAddress = settings_.mainServerAddress;
}

Client::~Client() {
    form1_.destroy();
    login_.destroy();
    main_.destroy();
}

void Client::start() {
    vantor::frmLogin* login = frmLogin();
    if (!ended_) {
        login->show();
    }
}

QString Client::programPath(const QString& relative) const {
    return QDir(programFolder_).filePath(relative);
}

QString Client::soundPath(const QString& fileName) const {
    return QDir(programPath(QStringLiteral("sounds"))).filePath(fileName);
}

void Client::msgBox(const QString& text, int style, const QString& title) {
    platform_.prompter->messageBox(text, style, title.isEmpty() ? programTitle_ : title);
}

QString Client::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return platform_.prompter->inputBox(prompt, title.isEmpty() ? programTitle_ : title,
                                        defaultText);
}

void Client::playSound(const QString& fullPath) {
    if (platform_.sound) {
        platform_.sound->play(fullPath);
    }
}

void Client::endProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (vantor::frmMain* main = main_.existing()) {
        main->sckClient->close();
    }
    for (QWidget* w :
         {static_cast<QWidget*>(login_.existing()), static_cast<QWidget*>(main_.existing()),
          static_cast<QWidget*>(form1_.existing())}) {
        if (w) {
            w->hide();
        }
    }
    if (platform_.ender) {
        platform_.ender->endProgram();
    }
    Q_EMIT programEnded();
}

vantor::frmLogin* Client::frmLogin() {
    return login_.get(*this);
}
vantor::frmMain* Client::frmMain() {
    return main_.get(*this);
}
vantor::Form1* Client::Form1() {
    return form1_.get(*this);
}
vantor::frmLogin* Client::existingLogin() const {
    return login_.existing();
}
vantor::frmMain* Client::existingMain() const {
    return main_.existing();
}

} // namespace vantor
