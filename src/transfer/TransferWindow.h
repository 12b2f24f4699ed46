#pragma once

#include "transfer/TransferTexts.h"
#include "ui/Form.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vantor {
class SocketControl;
}

namespace vantor::transfer {

// What the File Send and File Server windows have in common: the file's box and labels,
// the progress and rate texts, the bar, the hidden port settings, the once-a-second timer
// and the file connection's socket.
class TransferWindow : public Form {
    Q_OBJECT
public:
    // The window's size in twips; what lies beyond it the user does not see.
    static constexpr int WindowWidth = 4800;
    static constexpr int WindowHeight = 2280;

    // The design texts that differ between the two windows.
    struct Design {
        const char* objectName;
        const char* title;
        const char* label1;
        const char* fileName;
        const char* portLabel;
        const char* portInfo;
        const char* socketName;
    };

    ~TransferWindow() override;

    SocketControl& socket() { return *socket_; }

    QLabel* Label1 = nullptr;
    QLineEdit* Txt_File = nullptr;
    QLabel* Lbl_FileSize = nullptr;
    QLabel* Lbl_FileName = nullptr;
    QLabel* Lbl_Complete = nullptr;
    QLabel* Lbl_Averages = nullptr;
    QProgressBar* FileBar = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Fra_Advanced = nullptr;
    QLabel* Lbl_Port = nullptr;
    QLineEdit* Txt_Port = nullptr;
    QLabel* Lbl_Info = nullptr;
    QLabel* Lbl_Status = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    TransferWindow(Client& client, const Design& design);

    // The tick's shared steps: a progress text at 100 % turns into the done text and the bar
    // empties (true then), and the rate of the last second is shown and counted afresh.
    bool showTick(qint64& bytesThisSecond);
    // A socket error, told in a critical box.
    void fail(const QString& description);

    std::unique_ptr<SocketControl> socket_;
    ProgressView progress_;
};

} // namespace vantor::transfer
