#include "chat/windows/frmLogin.h"

#include "ui/Controls.h"

#include "chat/ChatConnection.h"
#include "chat/GameEntries.h"
#include "chat/windows/frmMain.h"
#include "client/Client.h"
#include "platform/InstanceGuard.h"
#include "platform/Prompter.h"
#include "protocol/Nickname.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantor {

namespace {

const QColor kCaptionGreen{128, 255, 128};
const QColor kServerRed{255, 128, 128};

} // namespace

frmLogin::frmLogin(Client& client) : Form(client) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Vantor Login"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    useBlackBackground();
    setFixedSize(twips(4200), twips(3000));

    lblLabels[0] = new QLabel(QStringLiteral("&User Name:"), this);
    lblLabels[0]->setObjectName(QStringLiteral("lblLabels(0)"));
    lblLabels[0]->setGeometry(twipsRect(180, 210, 1200, 270));
    setTextColour(lblLabels[0], kCaptionGreen);

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    keepOnOneLine(txtUserName);
    txtUserName->setGeometry(twipsRect(1380, 150, 2580, 330));
    lblLabels[0]->setBuddy(txtUserName);

    Frame1 = new QGroupBox(QStringLiteral("Choose A Server Near You"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(180, 630, 3780, 1530));
    setTextColour(Frame1, kCaptionGreen);

    auto makeCheck = [&](ServerCheckBox*& box, const char* name, const QString& caption, int top) {
        box = new ServerCheckBox(caption, Frame1);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(twipsRect(240, top, 3300, 300));
        setTextColour(box, kServerRed);
    };
    makeCheck(Check1, "Check1", QLatin1String(MainServer.caption), 330);
    makeCheck(Check2, "Check2", QLatin1String(SecondServer.caption), 690);
    makeCheck(Check3, "Check3", QLatin1String(TournamentServer.caption), 1050);
    // Four more servers were once planned; their boxes exist but are never shown.
    makeCheck(Check4, "Check4", QStringLiteral("France"), 330);
    makeCheck(Check5, "Check5", QStringLiteral("Australia"), 690);
    makeCheck(Check6, "Check6", QStringLiteral("Germany"), 1050);
    makeCheck(Check7, "Check7", QStringLiteral("Asia"), 1050);
    for (ServerCheckBox* hidden : {Check4, Check5, Check6, Check7}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }

    cmdOK = new QPushButton(QStringLiteral("Login"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(600, 2340, 1320, 390));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twipsRect(2280, 2340, 1320, 390));
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);

    lblLabels[1] = new QLabel(QStringLiteral("&Server IP:"), this);
    lblLabels[1]->setObjectName(QStringLiteral("lblLabels(1)"));
    lblLabels[1]->setVisible(false);
    lblLabels[1]->setEnabled(false);
    txtServerIP = new QLineEdit(client.settings().mainServerAddress, this);
    txtServerIP->setObjectName(QStringLiteral("txtServerIP"));
    txtServerIP->setVisible(false);
    txtServerIP->setEnabled(false);

    connect(txtUserName, &QLineEdit::textChanged, this, &frmLogin::txtUserName_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    int index = 1;
    for (ServerCheckBox* box : {Check1, Check2, Check3}) {
        connect(box, &ServerCheckBox::mouseDown, this, [this, index] { Check_MouseDown(index); });
        connect(box, &ServerCheckBox::mouseUp, this, [this, index] { Check_MouseUp(index); });
        ++index;
    }
    setTabOrder(txtUserName, Check1);
}

void frmLogin::Form_Load() {
    // Each step goes on whatever the one before did: a folder that exists is no failure.
    QDir folder(client().programFolder());
    folder.mkpath(QStringLiteral("sounds"));
    folder.mkpath(QStringLiteral("received"));

    if (client().platform().instanceGuard->anotherInstanceRunning()) {
        client().setProgramTitle(QStringLiteral("Doh!"));
        client().games().makeWaitingWindow(QStringLiteral("Doh!"));
        client().msgBox(QLatin1String(InstanceRefusal), Prompter::Plain, QStringLiteral("Doh!"));
        client().endProgram();
        return;
    }

    client().games().makeWaitingWindow(client().programTitle());
    Check1->setChecked(true);
}

void frmLogin::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    moveToScreenCentre();
    txtUserName->setFocus();
}

void frmLogin::txtUserName_Change() {
    client().state().userNick = txtUserName->text();
}

void frmLogin::tickOnly(int index) {
    Check1->setChecked(index == 1);
    Check2->setChecked(index == 2);
    Check3->setChecked(index == 3);
}

void frmLogin::Check_MouseDown(int index) {
    tickOnly(index);
}
void frmLogin::Check_MouseUp(int index) {
    tickOnly(index);
}

void frmLogin::setConnecting(bool connecting) {
    if (connecting) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
    txtUserName->setEnabled(!connecting);
    cmdOK->setEnabled(!connecting);
    cmdCancel->setEnabled(!connecting);
}

void frmLogin::cmdOK_Click() {
    const QString nick = txtUserName->text();
    switch (checkNickname(nick)) {
    case NicknameProblem::Blank:
        client().msgBox(
            QStringLiteral("You are not allowed to use Spaces in your name. Try again"));
        return;
    case NicknameProblem::ForbiddenCharacter:
        client().msgBox(
            QStringLiteral("You are not allowed to use \u00A5 or [] in your name. Try again"));
        return;
    case NicknameProblem::Empty:
        connectionErrorReaction();
        return;
    case NicknameProblem::TooLong:
        client().msgBox(QStringLiteral(
            "Too many characters in your name. Please limit your user name to 12 characters"));
        return;
    case NicknameProblem::None:
        break;
    }

    setConnecting(true);
    SessionState& state = client().state();
    state.userNick = nick;
    // The room names the user as the server will know it: a login after a refusal or after
    // "DOUBLE" brings its own name. A moderator mark comes only with a grant.
    state.setOwnNick(nick);
    QString address;
    const ClientSettings& s = client().settings();
    struct Choice {
        QCheckBox* box;
        const QString& address;
        const char* name;
    };
    for (const Choice& c :
         {Choice{Check1, s.mainServerAddress, MainServer.displayName},
          Choice{Check2, s.secondServerAddress, SecondServer.displayName},
          Choice{Check3, s.tournamentServerAddress, TournamentServer.displayName}}) {
        if (c.box->isChecked()) {
            address = c.address;
            state.setServerName(QLatin1String(c.name));
        }
    }
    setWindowTitle(QStringLiteral("Vantor Login - Connecting..."));
    state.serverAddress = address;
    txtServerIP->setText(address);
    if (!state.chatConnection().connectTo(address)) {
        connectionErrorReaction();
    }
}

void frmLogin::connectionErrorReaction() {
    client().msgBox(
        QStringLiteral(
            "An error occured while connecting. Please try again. The server may be down."),
        Prompter::Exclamation, QStringLiteral("Connection Error"));
    setConnecting(false);
    setWindowTitle(QStringLiteral("Vantor Login"));
    client().state().chatConnection().close();
}

void frmLogin::cmdCancel_Click() {
    client().state().chatConnection().close();
    client().endProgram();
}

void frmLogin::closeEvent(QCloseEvent* event) {
    event->ignore();
    frmMain* main = client().existingMain();
    if (main && main->isVisible()) {
        unload();
        return;
    }
    // Without the chat room on screen, closing the login window is Cancel.
    unload();
    client().state().chatConnection().close();
    client().endProgram();
}

} // namespace vantor
