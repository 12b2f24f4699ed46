// Frm_Client: "Vantor File Server", receives files into the received folder.
#pragma once

#include "transfer/TransferWindow.h"

#include <QByteArray>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSaveFile;

namespace vantor::transfer {

// "Vantor File Server": listens for one sender at a time and stores what it sends in the
// received folder.
class Frm_Client : public TransferWindow {
    Q_OBJECT
public:
    explicit Frm_Client(Client& client);
    ~Frm_Client() override;

    // Listens, and shows the received folder and the machine's address.
    void Form_Load() override;
    void Btn_Listen_Click();
    void Command1_Click();
    void Timer1_Timer();
    void Winsock_Receive_ConnectionRequest(int requestId);
    void Winsock_Receive_DataArrival(qint64 bytesTotal);
    void Winsock_Receive_Close();

    // Where received files go.
    QString receivedFolder() const;

    QPushButton* Btn_Listen = nullptr;
    QLabel* lbl_ExternalIP = nullptr;
    QLineEdit* Txt_CurrentIP = nullptr;

protected:
    void Form_Unload() override;

private:
    // Where the connection's bytes stand.
    enum class Reading {
        Header,   // nothing but the header's beginning yet
        File,     // the header is read and the file open
        Finished, // the file has all its bytes, or the connection was refused
    };

    void startConnection();
    void readHeader(const QByteArray& bytes);
    void writeData(const QByteArray& bytes);
    // Puts the file in its place under its name, replacing an older one only now.
    void storeFile();
    // Ends the connection without keeping anything of it.
    void refuse(const QString& reason);

    // Data bytes received since the last tick.
    qint64 BytesReceived = 0;
    Reading reading_ = Reading::Header;
    QByteArray headerBytes_;
    // Written under a temporary name beside its final one until the last byte is in.
    std::unique_ptr<QSaveFile> file_;
    qint64 fileSize_ = 0;
    qint64 fileReceived_ = 0;
};

} // namespace vantor::transfer
