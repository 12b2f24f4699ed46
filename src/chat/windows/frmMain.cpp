#include "chat/windows/frmMain.h"
#include "chat/TranscriptColours.h"

#include "ui/Controls.h"

#include "chat/ChatConnection.h"
#include "chat/ChatTranscript.h"
#include "chat/Dispatcher.h"
#include "chat/InputLine.h"
#include "chat/LayoutEntries.h"
#include "chat/UserList.h"
#include "chat/windows/frmLogin.h"
#include "client/Client.h"
#include "platform/SocketControl.h"
#include "protocol/ClientRecords.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <functional>

namespace vantor {

namespace {

// Turns a left click (press and release over the widget) into a call, for the logo.
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* target, std::function<void()> onClick)
        : QObject(target), onClick_(std::move(onClick)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            // Taking the press keeps the release with the logo rather than its parent.
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = static_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton &&
                widget->rect().contains(mouse->position().toPoint())) {
                onClick_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> onClick_;
};

} // namespace

frmMain::frmMain(Client& client) : Form(client) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vantor 4.1"));
    buildControls();
    // Black under the menu bar; the menu bar keeps the desktop's colours.
    paintBlack(body);
    buildMenus();
    connectHandlers();
    connectInputLine();
    // The design's size is that of the area under the menu bar.
    resize(twips(10245), twips(6525) + menuBar->sizeHint().height());
}

frmMain::~frmMain() = default;

void frmMain::buildControls() {
    body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));

    Image1 = new QLabel(body);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(4560, 0, 5610, 1200));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/logo.png")));
    Image1->setCursor(Qt::PointingHandCursor);

    Label5 = makeLabel(body, "Label5", QStringLiteral("Server connected to :"),
                       twipsRect(240, 360, 1575, 255), colour::LightGreen);
    Label6 =
        makeLabel(body, "Label6", QString(), twipsRect(1920, 360, 2655, 255), colour::LightCyan);
    Label2 = makeLabel(body, "Label2", QStringLiteral("Logged in as:"),
                       twipsRect(240, 600, 1095, 255), colour::LightGreen);
    Label1 =
        makeLabel(body, "Label1", QString(), twipsRect(1320, 600, 3255, 255), colour::LightCyan);
    Label4 = makeLabel(body, "Label4", QStringLiteral("Status:"), twipsRect(240, 840, 615, 255),
                       colour::LightGreen);
    Label7 = makeLabel(body, "Label7", QLatin1String(status::ReadyAtStart),
                       twipsRect(840, 840, 1455, 255), colour::LightPink);
    Label3 =
        makeLabel(body, "Label3", QStringLiteral("4.1"), twipsRect(9120, 840, 735, 375), Qt::white);
    QFont versionFont(QStringLiteral("Tahoma"), 18, QFont::Bold);
    Label3->setFont(versionFont);

    txtOutput = new ChatTranscript(body);
    txtOutput->setObjectName(QStringLiteral("txtOutput"));
    txtOutput->setGeometry(twipsRect(120, 1200, 8415, 4935));
    // Every colour written here is a light one, meant to stand on black.
    QPalette tp = txtOutput->palette();
    tp.setColor(QPalette::Base, Qt::black);
    txtOutput->setPalette(tp);
    txtOutput->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid #606060; }"));

    List1 = new UserList(body);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(8520, 1200, 1695, 4740));
    QPalette lp = List1->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Text, colour::ListGreen);
    List1->setPalette(lp);

    txtinput = new InputLine(body);
    txtinput->setObjectName(QStringLiteral("txtinput"));
    txtinput->setGeometry(twipsRect(120, 6120, 8415, 375));
    QPalette ip = txtinput->palette();
    ip.setColor(QPalette::Base, Qt::black);
    txtinput->setPalette(ip);
    // A style sheet replaces the palette's base colour, so it names the black itself.
    txtinput->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #606060; background-color: black; }"));

    Command1 = new QPushButton(QStringLiteral("Request A Game"), body);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(8520, 6000, 1695, 255));
    Command2 = new QPushButton(QStringLiteral("Return from CS"), body);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(8520, 6240, 1695, 255));
    Command2->setEnabled(false);

    Frame1 = new QGroupBox(QStringLiteral("Buffering"), body);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(6600, 5400, 1575, 615));
    setTextColour(Frame1, colour::HelpAndRadio);
    Frame1->setVisible(false);
    Label9 = makeLabel(Frame1, "Label9", QString(), twipsRect(120, 240, 1335, 255), Qt::red);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);

    // The two command lines of a game travel between windows in these hidden boxes.
    Text1 = new QPlainTextEdit(body);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(0, 6960, 10335, 405));
    Text1->setVisible(false);
    Text1->setEnabled(false);
    Text2 = new QPlainTextEdit(body);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(twipsRect(0, 7440, 10335, 375));
    Text2->setVisible(false);
    Text2->setEnabled(false);

    sckClient = new ChatConnection(client().platform().sockets->createSocket(), this);
    sckClient->setObjectName(QStringLiteral("sckClient"));
}

void frmMain::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    auto menu = [&](QMenu*& m, QMenu* parent, const char* name, const QString& caption) {
        m = parent ? parent->addMenu(caption) : menuBar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
    };
    auto item = [&](QAction*& a, QMenu* parent, const char* name, const QString& caption) {
        a = parent->addAction(caption);
        a->setObjectName(QLatin1String(name));
    };

    menu(tools, nullptr, "tools", QStringLiteral("Tools"));
    item(mnuConnect, tools, "mnuConnect", QStringLiteral("Connect"));
    item(mnuDisconnect, tools, "mnuDisconnect", QStringLiteral("Disconnect"));
    item(fserv, tools, "fserv", QStringLiteral("File Server"));
    tools->addSeparator()->setObjectName(QStringLiteral("sepbar2"));
    menu(mnuExpandConfig, tools, "mnuExpandConfig", QStringLiteral("Config"));
    item(mnuConfig, mnuExpandConfig, "mnuConfig", QStringLiteral("Configure Games"));
    item(mnuEditProfile, mnuExpandConfig, "mnuEditProfile", QStringLiteral("Edit Profile"));
    tools->addSeparator()->setObjectName(QStringLiteral("sepbar5"));
    item(mnuQuit, tools, "mnuQuit", QStringLiteral("Quit"));

    // Never on the menu bar: it is the user list's pop-up.
    menu(mnuUser, nullptr, "mnuUser", QStringLiteral("User"));
    mnuUser->menuAction()->setVisible(false);
    item(mnuPing, mnuUser, "mnuPing", QStringLiteral("Ping User"));
    item(mnuGetProfile, mnuUser, "mnuGetProfile", QStringLiteral("Get Profile"));
    item(mnuPM, mnuUser, "mnuPM", QStringLiteral("Private Message"));
    item(mnuSendFile, mnuUser, "mnuSendFile", QStringLiteral("Send File"));
    item(mnuJoinGame, mnuUser, "mnuJoinGame", QStringLiteral("Join CSDOOM Game"));

    menu(cn, nullptr, "cn", QStringLiteral("Connection"));
    cn->menuAction()->setVisible(false);
    item(dconnect, cn, "dconnect", QStringLiteral("Disconnect"));
    item(cnect, cn, "cnect", QStringLiteral("Connect"));

    menu(games, nullptr, "games", QStringLiteral("Games"));
    item(csdoomhost, games, "csdoomhost", QStringLiteral("Launch CSDOOM Server"));

    menu(musictoplay, nullptr, "musictoplay", QStringLiteral("Radio"));
    item(stopplay, musictoplay, "stopplay", QStringLiteral("Stop"));
    menu(stationsenu, musictoplay, "stationsenu", QStringLiteral("Stations"));
    item(kkrzplay, stationsenu, "kkrzplay", QStringLiteral("Z100 (Top 40 / Dance)"));
    item(KSHE95, stationsenu, "KSHE95", QStringLiteral("KSHE 95 (Rock)"));
    item(kwjjplay, stationsenu, "kwjjplay", QStringLiteral("KWJJ (Country)"));
    item(volume2, musictoplay, "volume2", QStringLiteral("Volume"));

    menu(mnuHelp, nullptr, "mnuHelp", QStringLiteral("Help"));
    item(mnuAbout, mnuHelp, "mnuAbout", QStringLiteral("About Vantor"));
    QAction* sepbar3 = mnuHelp->addSeparator();
    sepbar3->setObjectName(QStringLiteral("sepbar3"));
    sepbar3->setVisible(false);
    menu(mnuInternet, mnuHelp, "mnuInternet", QStringLiteral("Internet"));
    mnuInternet->menuAction()->setVisible(false);
    item(mnuCheckUpdates, mnuInternet, "mnuCheckUpdates", QStringLiteral("Check for updates"));
    mnuCheckUpdates->setEnabled(false);
    item(mnuVisitHomepage, mnuInternet, "mnuVisitHomepage",
         QStringLiteral("Visit Vantor homepage"));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("sepbar4"));
    item(mnuGetOP, mnuHelp, "mnuGetOP", QStringLiteral("Request Operator Status"));
    menu(mnuOpCommands, mnuHelp, "mnuOpCommands", QStringLiteral("Operator Commands"));
    item(mnuKick, mnuOpCommands, "mnuKick", QStringLiteral("Kick User"));
    item(mnuBan, mnuOpCommands, "mnuBan", QStringLiteral("Ban User"));
    mnuBan->setVisible(false);
    item(mnuGetIP, mnuOpCommands, "mnuGetIP", QStringLiteral("Get users IP"));
    item(mnuSendServerMSG, mnuOpCommands, "mnuSendServerMSG",
         QStringLiteral("Send Server message"));
    mnuSendServerMSG->setVisible(false);
}

void frmMain::connectHandlers() {
    connect(sckClient, &ChatConnection::connected, this, &frmMain::sckClient_Connect);
    connect(sckClient, &ChatConnection::recordsArrived, this, &frmMain::sckClient_DataArrival);
    connect(sckClient, &ChatConnection::closedByPeer, this, &frmMain::sckClient_Close);
    connect(sckClient, &ChatConnection::failed, this, &frmMain::sckClient_Error);

    connect(mnuConnect, &QAction::triggered, this, &frmMain::mnuConnect_Click);
    connect(mnuDisconnect, &QAction::triggered, this, &frmMain::mnuDisconnect_Click);
    connect(dconnect, &QAction::triggered, this, &frmMain::dconnect_Click);
    connect(fserv, &QAction::triggered, this, &frmMain::fserv_Click);
    connect(mnuConfig, &QAction::triggered, this, &frmMain::mnuConfig_Click);
    connect(mnuEditProfile, &QAction::triggered, this, &frmMain::mnuEditProfile_Click);
    connect(mnuQuit, &QAction::triggered, this, &frmMain::mnuQuit_Click);
    connect(mnuPing, &QAction::triggered, this, &frmMain::mnuPing_Click);
    connect(mnuGetProfile, &QAction::triggered, this, &frmMain::mnuGetProfile_Click);
    connect(mnuPM, &QAction::triggered, this, &frmMain::mnuPM_Click);
    connect(mnuSendFile, &QAction::triggered, this, &frmMain::mnuSendFile_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(mnuGetOP, &QAction::triggered, this, &frmMain::mnuGetOP_Click);
    connect(mnuKick, &QAction::triggered, this, &frmMain::mnuKick_Click);
    connect(mnuBan, &QAction::triggered, this, &frmMain::mnuBan_Click);
    connect(mnuGetIP, &QAction::triggered, this, &frmMain::mnuGetIP_Click);
    connect(mnuSendServerMSG, &QAction::triggered, this, &frmMain::mnuSendServerMSG_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmMain::List1_DblClick);
    connect(List1, &UserList::rightButtonReleased, this, &frmMain::List1_MouseUp);
    connect(mnuJoinGame, &QAction::triggered, this, &frmMain::mnuJoinGame_Click);
    connect(csdoomhost, &QAction::triggered, this, &frmMain::csdoomhost_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(kkrzplay, &QAction::triggered, this, &frmMain::kkrzplay_Click);
    connect(KSHE95, &QAction::triggered, this, &frmMain::KSHE95_Click);
    connect(kwjjplay, &QAction::triggered, this, &frmMain::kwjjplay_Click);
    connect(stopplay, &QAction::triggered, this, &frmMain::stopplay_Click);
    connect(volume2, &QAction::triggered, this, &frmMain::volume2_Click);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    new ClickFilter(Image1, [this] { Image1_Click(); });
}

void frmMain::Form_Load() {
    BuildTag = QStringLiteral("BETA");
    txtOutput->setWritingColor(colour::Standard);
    txtinput->setWritingColor(colour::Typing);
    Label1->setText(client().frmLogin()->txtUserName->text());
    client().playSound(client().soundPath(QStringLiteral("boom.wav")));
}

void frmMain::Form_Unload() {
    // A closed connection simply refuses the leave notice; the program ends either way.
    sckClient->send(
        rec::ActionLine(client().state().userNick + QLatin1String(LeaveNoticeSentence)));
    client().endProgram();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    int barHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), barHeight);
    body->setGeometry(0, barHeight, width(), height() - barHeight);
    Form_Resize();
}

void frmMain::Form_Resize() {
    client().layout().resizeForm(*this, *body);
}

void frmMain::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (!centred_) {
        centred_ = true;
        // Typing goes to the input line from the start.
        txtinput->setFocus();
        moveToScreenCentre();
    }
}

void frmMain::sckClient_Connect() {
    SessionState& state = client().state();
    sckClient->send(rec::LoginRecord(state.userNick, sckClient->localIP()));
    show();
    sckClient->send(rec::MotdRequest());
    if (frmLogin* login = client().existingLogin()) {
        login->unload();
    }
}

void frmMain::sckClient_DataArrival(const QList<ChatRecord>& records) {
    QPointer<ChatTranscript> transcript = txtOutput;
    transcript->holdLayout();
    client().dispatcher().arrival(records);
    // A kick may have ended the program, and with it this window, inside the arrival.
    if (transcript) {
        transcript->releaseLayout();
    }
}

void frmMain::sckClient_Close() {
    txtOutput->caretToEnd();
    txtOutput->setWritingBold(true);
    txtOutput->setWritingColor(colour::ConnectionLost);
    txtOutput->insert(QLatin1String(ConnectionLostText) + QStringLiteral("\r\n"));
    txtOutput->setWritingBold(false);
}

void frmMain::sckClient_Error(int number, const QString& description) {
    client().msgBox(QStringLiteral("Error: %1 - %2").arg(number).arg(description));
    if (client().ended()) {
        return; // ended while the box was open: nothing is shown again
    }
    client().frmLogin()->show();
    unload();
}

} // namespace vantor
