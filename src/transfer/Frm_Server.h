// Frm_Server: "Vantor File Send", sends one file straight to another user.
#pragma once

#include "transfer/TimedWait.h"
#include "transfer/TransferWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantor::transfer {

// "Vantor File Send": sends one chosen file straight to another user's File Server window.
class Frm_Server : public TransferWindow {
    Q_OBJECT
public:
    explicit Frm_Server(Client& client);
    ~Frm_Server() override;

    void Form_Load() override;
    void Btn_Browse_Click();
    // Connects, sends the header and the file's bytes, and closes: the whole transfer runs
    // inside this press, the waits letting every other handler run meanwhile.
    void Btn_Send_Click();
    // "Close"; during a transfer it ends the transfer first.
    void Command1_Click();
    void Timer1_Timer();
    void Winsock_Send_Connect();
    void Winsock_Send_SendComplete();

    bool sending() const { return sending_; }
    // The waits of "Send", whose limit a test may shorten.
    TimedWait& waits() { return waits_; }

    QPushButton* Btn_Browse = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Btn_Send = nullptr;
    QLineEdit* Txt_RemoteIP = nullptr;
    QLabel* Label3 = nullptr;

protected:
    void Form_Unload() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void sendFile();
    void showStatus();
    // Ends a running transfer at its next step and unloads once it has ended.
    void closeAfterSend();

    TimedWait waits_;
    // Bytes handed to the socket since the last tick.
    qint64 BytesSent = 0;
    // The last send handed to the socket has completed.
    bool SendDone = false;
    bool sending_ = false;
    bool closeRequested_ = false;
};

} // namespace vantor::transfer
