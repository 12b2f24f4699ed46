#include "transfer/TransferWindow.h"

#include "client/Client.h"
#include "platform/Prompter.h"
#include "platform/SocketControl.h"
#include "transfer/TransferTexts.h"
#include "transfer/WindowParts.h"
#include "ui/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vantor::transfer {

TransferWindow::TransferWindow(Client& client, const Design& design)
    : Form(client), progress_(nullptr, nullptr) {
    setObjectName(QLatin1String(design.objectName));
    setWindowTitle(QLatin1String(design.title));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    useBlackBackground();
    setFixedSize(twips(WindowWidth), twips(WindowHeight));

    Label1 = makeLabel(this, "Label1", QLatin1String(design.label1), twipsRect(120, 120, 1800, 255),
                       Qt::white);
    Txt_File = makeBox(this, "Txt_File", QStringLiteral("C:\\"), twipsRect(120, 390, 4560, 315));
    Txt_File->setReadOnly(true);
    Lbl_FileSize = makeLabel(this, "Lbl_FileSize", QStringLiteral("Filesize: 0 kb"),
                             twipsRect(120, 840, 2280, 255), Qt::white);
    Lbl_FileName = makeLabel(this, "Lbl_FileName", QLatin1String(design.fileName),
                             twipsRect(2520, 840, 2160, 255), Qt::white);
    Lbl_Complete = makeLabel(this, "Lbl_Complete", QStringLiteral("Complete: 0%"),
                             twipsRect(120, 1140, 2280, 255), Qt::white);
    Lbl_Averages = makeLabel(this, "Lbl_Averages", QStringLiteral("Average: 0 / KBps"),
                             twipsRect(2520, 1140, 2160, 255), Qt::white);
    FileBar = new QProgressBar(this);
    FileBar->setObjectName(QStringLiteral("FileBar"));
    FileBar->setGeometry(twipsRect(120, 1440, 4560, 255));
    FileBar->setTextVisible(false);
    FileBar->setRange(0, 1);
    FileBar->setValue(0);
    progress_ = ProgressView(FileBar, Lbl_Complete);
    Command1 =
        makeButton(this, "Command1", QStringLiteral("Close"), twipsRect(3600, 1800, 1080, 375));

    Fra_Advanced = new QGroupBox(QStringLiteral("Advanced Settings"), this);
    Fra_Advanced->setObjectName(QStringLiteral("Fra_Advanced"));
    Fra_Advanced->setGeometry(twipsRect(120, WindowHeight + 120, 4560, 1500));
    Fra_Advanced->hide();
    Lbl_Port = makeLabel(Fra_Advanced, "Lbl_Port", QLatin1String(design.portLabel),
                         twipsRect(120, 240, 1800, 255), Qt::white);
    Txt_Port =
        makeBox(Fra_Advanced, "Txt_Port", QStringLiteral("5050"), twipsRect(1980, 210, 840, 315));
    Lbl_Info = makeLabel(Fra_Advanced, "Lbl_Info", QLatin1String(design.portInfo),
                         twipsRect(120, 600, 4320, 255), Qt::white);
    Lbl_Status = makeLabel(this, "Lbl_Status", QStringLiteral("winsock State"),
                           twipsRect(WindowWidth + 600, 120, 2400, 255), Qt::white);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    socket_ = client.platform().sockets->createSocket();
    socket_->setObjectName(QLatin1String(design.socketName));
    // A file goes through in many small pieces, which must not each leave as a segment.
    socket_->setLowDelay(false);
}

TransferWindow::~TransferWindow() = default;

void TransferWindow::fail(const QString& description) {
    client().msgBox(description, Prompter::Critical);
}

bool TransferWindow::showTick(qint64& bytesThisSecond) {
    const bool wasComplete = Lbl_Complete->text() == QLatin1String(CompleteAtFull);
    if (wasComplete) {
        Lbl_Complete->setText(QLatin1String(CompleteAfterTick));
        FileBar->setValue(0);
    }
    Lbl_Averages->setText(rateText(bytesThisSecond));
    bytesThisSecond = 0;
    return wasComplete;
}

} // namespace vantor::transfer
