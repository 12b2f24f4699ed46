#include "transfer/Frm_Client.h"

#include "client/Client.h"
#include "platform/Prompter.h"
#include "platform/SocketControl.h"
#include "transfer/FileHeader.h"
#include "transfer/OwnAddress.h"
#include "transfer/TransferTexts.h"
#include "transfer/WindowParts.h"
#include "ui/Controls.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

namespace vantor::transfer {

namespace {

constexpr TransferWindow::Design kDesign{
    "Frm_Client",         "Vantor File Server",
    "Save File to:",      "Filename: -",
    "Port to listen to:", "(0 = free port, the port has to be the same in the server form)",
    "Winsock_Receive",
};

} // namespace

Frm_Client::Frm_Client(Client& client) : TransferWindow(client, kDesign) {
    Btn_Listen = makeButton(this, "Btn_Listen", QStringLiteral("Listen for file"),
                            twipsRect(2400, 1800, 1080, 375));
    Btn_Listen->hide();
    lbl_ExternalIP = makeLabel(Fra_Advanced, "lbl_ExternalIP", QStringLiteral("External IP:"),
                               twipsRect(120, 960, 1080, 255), Qt::white);
    Txt_CurrentIP =
        makeBox(Fra_Advanced, "Txt_CurrentIP", QString(), twipsRect(1260, 930, 1800, 315));

    connect(Btn_Listen, &QPushButton::clicked, this, &Frm_Client::Btn_Listen_Click);
    connect(Command1, &QPushButton::clicked, this, &Frm_Client::Command1_Click);
    connect(Timer1, &QTimer::timeout, this, &Frm_Client::Timer1_Timer);
    connect(socket_.get(), &SocketControl::connectionRequest, this,
            &Frm_Client::Winsock_Receive_ConnectionRequest);
    connect(socket_.get(), &SocketControl::dataArrival, this,
            &Frm_Client::Winsock_Receive_DataArrival);
    connect(socket_.get(), &SocketControl::closed, this, &Frm_Client::Winsock_Receive_Close);
}

Frm_Client::~Frm_Client() = default;

QString Frm_Client::receivedFolder() const {
    return client().programPath(QStringLiteral("received"));
}

void Frm_Client::Form_Load() {
    Timer1->start();
    Btn_Listen->click();
    Txt_File->setText(receivedFolder() + QLatin1Char('/'));
    Txt_CurrentIP->setText(GetIPAddress(client(), true));
}

void Frm_Client::Form_Unload() {
    Timer1->stop();
    socket_->Close();
    file_.reset(); // a file not complete is not kept
}

void Frm_Client::Command1_Click() {
    unload();
}

void Frm_Client::Btn_Listen_Click() {
    SocketControl& socket = *socket_;
    if (socket.State() != SocketControl::sckClosed) {
        socket.Close();
    }
    file_.reset();
    quint16 port = 0;
    QString reason;
    if (!readPortBox(Txt_Port->text(), port, reason)) {
        fail(reason);
        return;
    }
    if (!socket.Listen(port)) {
        fail(socket.lastErrorDescription());
        return;
    }
    Lbl_Status->setText(QString::number(socket.State()) + QStringLiteral(" on port: ") +
                        QString::number(socket.LocalPort()));
}

void Frm_Client::Winsock_Receive_ConnectionRequest(int requestId) {
    SocketControl& socket = *socket_;
    if (socket.State() != SocketControl::sckClosed) {
        socket.Close();
    }
    if (!socket.Accept(requestId)) {
        fail(socket.lastErrorDescription());
        return;
    }
    startConnection();
}

void Frm_Client::startConnection() {
    reading_ = Reading::Header;
    headerBytes_.clear();
    file_.reset();
    fileSize_ = 0;
    fileReceived_ = 0;
}

void Frm_Client::Winsock_Receive_DataArrival(qint64) {
    const QByteArray bytes = socket_->GetData();
    switch (reading_) {
    case Reading::Header:
        readHeader(bytes);
        break;
    case Reading::File:
        writeData(bytes);
        break;
    case Reading::Finished:
        break; // past the announced size: not the file's
    }
}

void Frm_Client::readHeader(const QByteArray& bytes) {
    headerBytes_ += bytes;
    const HeaderRead header = readFileHeader(headerBytes_);
    if (header.outcome == HeaderRead::Incomplete) {
        return;
    }
    if (header.outcome == HeaderRead::Refused) {
        refuse(header.reason);
        return;
    }
    const QByteArray rest = headerBytes_.mid(header.length);
    headerBytes_.clear();

    progress_.start(header.size);
    Lbl_FileSize->setText(QStringLiteral("File Size: ") + header.sizeText);
    const QString path = receivedPath(receivedFolder(), header.name);
    Txt_File->setText(path);
    QDir().mkpath(receivedFolder());
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString description = file_->errorString();
        refuse(description);
        return;
    }
    reading_ = Reading::File;
    fileSize_ = header.size;
    fileReceived_ = 0;
    if (fileSize_ == 0) {
        progress_.show(0);
        storeFile();
        return;
    }
    if (!rest.isEmpty()) {
        writeData(rest);
    }
}

void Frm_Client::writeData(const QByteArray& bytes) {
    const qint64 taken = std::min<qint64>(bytes.size(), fileSize_ - fileReceived_);
    if (file_->write(bytes.constData(), taken) != taken) {
        refuse(file_->errorString());
        return;
    }
    fileReceived_ += taken;
    BytesReceived += taken;
    progress_.show(fileReceived_);
    if (fileReceived_ == fileSize_) {
        storeFile();
    }
}

void Frm_Client::storeFile() {
    reading_ = Reading::Finished;
    std::unique_ptr<QSaveFile> file = std::move(file_);
    if (!file->commit()) {
        fail(file->errorString());
    }
}

void Frm_Client::refuse(const QString& reason) {
    reading_ = Reading::Finished;
    headerBytes_.clear();
    file_.reset();
    socket_->Close();
    fail(reason);
}

void Frm_Client::Winsock_Receive_Close() {
    // A file still open here ended short of its size: it is dropped, and an older file of
    // its name stays as it was.
    file_.reset();
    reading_ = Reading::Finished;
    socket_->Close();
}

void Frm_Client::Timer1_Timer() {
    if (showTick(BytesReceived)) {
        // The file was stored with its last byte; what is left is to listen again.
        socket_->Close();
        Btn_Listen->click();
        FileBar->setValue(0);
    }
}

} // namespace vantor::transfer
