#include "transfer/Frm_Server.h"

#include "client/Client.h"
#include "platform/FileDialog.h"
#include "platform/Prompter.h"
#include "platform/SocketControl.h"
#include "transfer/FileHeader.h"
#include "transfer/TransferTexts.h"
#include "transfer/WindowParts.h"
#include "ui/Controls.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace vantor::transfer {

namespace {

constexpr TransferWindow::Design kDesign{
    "Frm_Server",
    "Vantor File Send",
    "Selected File:",
    "-",
    "Port/IP to connect to:",
    "(the port has to be the same in the client form)",
    "Winsock_Send",
};

} // namespace

Frm_Server::Frm_Server(Client& client) : TransferWindow(client, kDesign) {
    Txt_File->setGeometry(twipsRect(120, 390, 3360, 315));
    Btn_Browse =
        makeButton(this, "Btn_Browse", QStringLiteral("Browse"), twipsRect(3600, 360, 1080, 375));
    Label4 = makeLabel(this, "Label4", QStringLiteral("Filename:"), twipsRect(2520, 840, 840, 255),
                       Qt::white);
    Lbl_FileName->setGeometry(twipsRect(3360, 840, 1320, 255));
    Btn_Send =
        makeButton(this, "Btn_Send", QStringLiteral("Send"), twipsRect(2400, 1800, 1080, 375));
    Txt_RemoteIP = makeBox(Fra_Advanced, "Txt_RemoteIP", QStringLiteral("127.0.0.1"),
                           twipsRect(120, 900, 1800, 315));
    Label3 = makeLabel(Fra_Advanced, "Label3",
                       QStringLiteral("(the IP adress you connect to: local 127.0.0.1)"),
                       twipsRect(120, 1200, 4320, 255), Qt::white);

    connect(Btn_Browse, &QPushButton::clicked, this, &Frm_Server::Btn_Browse_Click);
    connect(Btn_Send, &QPushButton::clicked, this, &Frm_Server::Btn_Send_Click);
    connect(Command1, &QPushButton::clicked, this, &Frm_Server::Command1_Click);
    connect(Timer1, &QTimer::timeout, this, &Frm_Server::Timer1_Timer);
    connect(socket_.get(), &SocketControl::connected, this, &Frm_Server::Winsock_Send_Connect);
    connect(socket_.get(), &SocketControl::sendComplete, this,
            &Frm_Server::Winsock_Send_SendComplete);
    // The window acts on neither, but a wait testing the connection's state must look again.
    connect(socket_.get(), &SocketControl::closed, this, [this] { waits_.wake(); });
    connect(socket_.get(), &SocketControl::error, this, [this] { waits_.wake(); });
}

Frm_Server::~Frm_Server() = default;

void Frm_Server::Form_Load() {
    Timer1->start();
}

void Frm_Server::Form_Unload() {
    Timer1->stop();
    socket_->Close();
}

void Frm_Server::closeEvent(QCloseEvent* event) {
    if (sending_) {
        event->ignore();
        closeAfterSend();
        return;
    }
    Form::closeEvent(event);
}

void Frm_Server::Command1_Click() {
    if (sending_) {
        closeAfterSend();
        return;
    }
    unload();
}

void Frm_Server::closeAfterSend() {
    closeRequested_ = true;
    waits_.stop();
}

void Frm_Server::Btn_Browse_Click() {
    const FileChoice choice =
        client().platform().fileDialog->open(QString(), QString(), QString(), QString());
    if (choice.isEmpty()) {
        return; // cancelled: the file chosen before stays chosen
    }
    Txt_File->setText(choice.fullPath);
    const QFileInfo file(choice.fullPath);
    if (!file.isFile()) {
        return;
    }
    Lbl_FileSize->setText(QStringLiteral("Filesize: ") + QString::number(file.size()));
    Lbl_FileName->setText(choice.fileTitle);
}

void Frm_Server::Btn_Send_Click() {
    if (sending_) {
        return;
    }
    sending_ = true;
    Btn_Send->setEnabled(false);
    Btn_Browse->setEnabled(false);
    waits_.reset();
    sendFile();
    sending_ = false;
    if (closeRequested_) {
        unload();
        return;
    }
    Btn_Send->setEnabled(true);
    Btn_Browse->setEnabled(true);
}

void Frm_Server::showStatus() {
    Lbl_Status->setText(QString::number(socket_->State()) + QStringLiteral(" to port: ") +
                        QString::number(socket_->RemotePort()));
}

void Frm_Server::sendFile() {
    SocketControl& socket = *socket_;
    socket.Close(); // always leaves it closed

    quint16 port = 0;
    QString reason;
    if (!readPortBox(Txt_Port->text(), port, reason)) {
        fail(reason);
        return;
    }
    if (port == 0) {
        client().msgBox(QStringLiteral("Select a Port first!"), Prompter::Plain);
        return;
    }
    socket.Connect(Txt_RemoteIP->text(), port);
    showStatus();

    const auto connected = [&] { return socket.State() == SocketControl::sckConnected; };
    const auto lastSendDone = [&] { return SendDone || !connected(); };
    const auto timedOut = [&](TimedWait::Outcome outcome) {
        if (outcome == TimedWait::TimedOut) {
            client().msgBox(QStringLiteral("Timeout"), Prompter::Plain);
        }
        return outcome != TimedWait::Held;
    };

    if (timedOut(waits_.wait(connected))) {
        return;
    }

    // The file is taken once, here: its size goes into the header and the same open file
    // gives the bytes, whatever happens to the name meanwhile.
    const QString path = Txt_File->text();
    if (!QFileInfo(path).isFile()) {
        fail(QStringLiteral("File not found: %1").arg(path));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(file.errorString());
        return;
    }
    const qint64 fileSize = file.size();
    progress_.start(fileSize);

    const QString name = Lbl_FileName->text();
    if (name.contains(QLatin1Char('|'))) {
        // The header closes the name with this character; the receiver would cut it there.
        fail(QStringLiteral("A file whose name holds \"|\" cannot be sent: %1").arg(name));
        return;
    }
    if (!socket.SendData(fileHeader(fileSize, name))) {
        fail(socket.lastErrorDescription().isEmpty() ? QStringLiteral("The connection is closed.")
                                                     : socket.lastErrorDescription());
        return;
    }
    if (timedOut(waits_.wait(lastSendDone))) {
        return;
    }

    SendDone = true;
    qint64 handedOver = 0;
    bool whole = true;
    while (handedOver < fileSize) {
        const qint64 block = std::min<qint64>(ChunkSize, fileSize - handedOver);
        QByteArray chunk(block, Qt::Uninitialized);
        if (file.read(chunk.data(), block) != block) {
            // The file shrank or cannot be read: the receiver must see a short file, never
            // bytes that are not the file's.
            socket.Close();
            whole = false;
            break;
        }
        if (!connected() || timedOut(waits_.wait(lastSendDone)) || !connected()) {
            whole = false;
            break;
        }
        handedOver += block;
        progress_.show(handedOver);
        BytesSent += block;
        socket.SendData(chunk);
        SendDone = false;
    }
    file.close();
    if (!whole) {
        if (closeRequested_) {
            socket.Close();
        }
        return;
    }
    if (fileSize == 0 && connected()) {
        progress_.show(0);
    }
    // The last piece's completion; a lost connection ends the wait as well. Past the wait's
    // limit the close still lets the queued bytes leave.
    waits_.wait(lastSendDone);
    socket.Close();
}

void Frm_Server::Timer1_Timer() {
    showTick(BytesSent);
}

void Frm_Server::Winsock_Send_Connect() {
    showStatus();
    waits_.wake();
}

void Frm_Server::Winsock_Send_SendComplete() {
    SendDone = true;
    waits_.wake();
}

} // namespace vantor::transfer
