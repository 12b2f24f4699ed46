#include "client/Client.h"

#include "chat/ChatConnection.h"
#include "chat/ChatTranscript.h"
#include "chat/ClientVersion.h"
#include "chat/Dispatcher.h"
#include "chat/MuteList.h"
#include "chat/windows/frmLogin.h"
#include "chat/windows/frmMain.h"
#include "game/GameDesk.h"
#include "layout/LayoutDesk.h"
#include "platform/ProgramEnder.h"
#include "platform/Prompter.h"
#include "platform/SoundPlayer.h"
#include "radio/RadioDesk.h"
#include "transfer/TransferDesk.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

// The pictures are compiled into the client library, which a static link would otherwise
// drop.
static void initClientResources() {
    Q_INIT_RESOURCE(vantor);
}

namespace vantor {

namespace {

// Checked before anything is made from them, so no point of use needs to check again.
PlatformServices everyService(const PlatformServices& platform) {
    if (const QStringList missing = platform.missing(); !missing.isEmpty()) {
        throw std::invalid_argument("a client needs every platform service; missing: " +
                                    missing.join(QStringLiteral(", ")).toStdString());
    }
    return platform;
}

} // namespace

Client::Client(QString programFolder, PlatformServices platform, ClientSettings settings,
               QString installedFolder)
    : programFolder_(std::move(programFolder)),
      installedFolder_(installedFolder.isEmpty() ? programFolder_ : std::move(installedFolder)),
      platform_(everyService(platform)), settings_(std::move(settings)), state_(*this),
      programTitle_(QLatin1String(ProgramTitle)), dispatcher_(std::make_unique<Dispatcher>(*this)),
      muteList_(new MuteList(this)), games_(std::make_unique<game::GameDesk>(*this)),
      transfers_(std::make_unique<transfer::TransferDesk>(*this)),
      radio_(std::make_unique<radio::RadioDesk>(*this)),
      layout_(std::make_unique<layout::LayoutDesk>()) {
    initClientResources();
    state_.serverAddress = settings_.mainServerAddress;
}

Client::~Client() {
    // The chat room goes last: other windows' destructors may still reach its connection.
    QPointer<Form> main = forms_[std::type_index(typeid(vantor::frmMain))];
    for (QPointer<Form>& form : made_) {
        if (form && form != main) {
            delete form.data();
        }
    }
    delete main.data();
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

QString Client::installedPath(const QString& relative) const {
    const QString own = programPath(relative);
    if (installedFolder_ == programFolder_ || QFileInfo::exists(own)) {
        return own;
    }
    return QDir(installedFolder_).filePath(relative);
}

QString Client::soundPath(const QString& fileName) const {
    return installedPath(QDir(QStringLiteral("sounds")).filePath(fileName));
}

void Client::msgBox(const QString& text, int style, const QString& title) {
    showHeldTranscript();
    platform_.prompter->messageBox(text, style, title.isEmpty() ? programTitle_ : title);
}

QString Client::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    showHeldTranscript();
    return platform_.prompter->inputBox(prompt, title.isEmpty() ? programTitle_ : title,
                                        defaultText);
}

void Client::showHeldTranscript() {
    // A box waits for the user: what the arrival wrote before it must be on screen.
    if (vantor::frmMain* main = existingForm<vantor::frmMain>()) {
        main->txtOutput->showHeldLines();
    }
}

void Client::playSound(const QString& fullPath) {
    platform_.sound->play(fullPath);
}

void Client::endProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (vantor::frmMain* main = existingForm<vantor::frmMain>()) {
        main->sckClient->close();
    }
    for (auto& [type, form] : forms_) {
        if (form) {
            form->markProgramEnded();
        }
    }
    platform_.ender->endProgram();
    Q_EMIT programEnded();
}

vantor::frmLogin* Client::frmLogin() {
    return form<vantor::frmLogin>();
}
vantor::frmMain* Client::frmMain() {
    return form<vantor::frmMain>();
}
vantor::frmLogin* Client::existingLogin() const {
    return existingForm<vantor::frmLogin>();
}
vantor::frmMain* Client::existingMain() const {
    return existingForm<vantor::frmMain>();
}

GameEntries& Client::games() {
    return *games_;
}
TransferEntries& Client::transfers() {
    return *transfers_;
}
RadioEntries& Client::radio() {
    return *radio_;
}
LayoutEntries& Client::layout() {
    return *layout_;
}

} // namespace vantor
