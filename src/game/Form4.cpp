#include "game/Form4.h"

#include "ui/Controls.h"

#include "chat/ChatConnection.h"
#include "client/Client.h"
#include "platform/RadioPlayer.h"
#include "protocol/ClientRecords.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace vantor::game {

Form4::Form4(Client& client) : Form(client) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Game Launch in Progress"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(4680), twips(3195));

    Label1 = makeLabel(this, "Label1", QStringLiteral("Chat Suspended"),
                       twipsRect(120, 1920, 4440, 375), Qt::white);
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(12);
    Label1->setFont(bold);

    Command1 = new QPushButton(QStringLiteral("Resume"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(1560, 2460, 1560, 495));
    QFont buttonFont = font();
    buttonFont.setBold(true);
    Command1->setFont(buttonFont);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
}

void Form4::Form_Load() {
    Client& owner = client();
    owner.playSound(owner.programPath(QStringLiteral("game.wav")));
    // Records that arrived meanwhile are handled before the in-game notice goes out.
    QCoreApplication::processEvents();
    owner.platform().radio->stop();
    owner.state().chatConnection().send(rec::InGameNotice(owner.state().ownNick()));
    owner.state().setPlayerStatus(QLatin1String(status::InGame));
}

void Form4::Command1_Click() {
    Client& owner = client();
    owner.state().chatConnection().send(rec::GameReturnNotice(owner.state().ownNick()));
    owner.state().setPlayerStatus(QLatin1String(status::Ready));
    unload();
}

void Form4::Form_Click() {
    Command1_Click();
}

void Form4::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    moveToScreenCentre();
}

void Form4::mousePressEvent(QMouseEvent* event) {
    // Only the background: a click on the caption is not one on the window.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        Form_Click();
        return;
    }
    Form::mousePressEvent(event);
}

void Form4::paintEvent(QPaintEvent*) {
    // The background picture: a dark red sky over black ground.
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(96, 0, 0));
    sky.setColorAt(0.55, QColor(32, 0, 0));
    sky.setColorAt(1.0, Qt::black);
    painter.fillRect(rect(), sky);
}

} // namespace vantor::game
