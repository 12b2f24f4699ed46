#include "transfer/Frm_Client.h"
#include "transfer/Frm_Server.h"

#include "chat/TransferEntries.h"
#include "chat/UserList.h"
#include "chat/windows/frmMain.h"
#include "client/Client.h"
#include "platform/SocketControl.h"
#include "platform/TcpSocketControl.h"
#include "protocol/ChatRecord.h"
#include "protocol/RecordWords.h"

#include "support/FakePlatform.h"
#include "support/LoggedInRoom.h"
#include "support/QtPrinters.h"
#include "support/SignalWait.h"
#include "support/TestHosts.h"
#include "support/TransferUser.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;
using vantor::transfer::Frm_Client;
using vantor::transfer::Frm_Server;
using vantor::transfer::TransferWindow;

namespace {

// A receiver with its File Server window listening on a free port, and a sender whose File
// Send window has the receiver's address and port. The timers are stopped: a test ticks
// them itself, so the texts before and after a tick can both be seen.
class FileTransfer : public ::testing::Test {
protected:
    void open(TestHost host) {
        address = testAddress(host);
        receiving = receiver.client->form<Frm_Client>(
            [](Frm_Client& w) { w.Txt_Port->setText(QStringLiteral("0")); });
        receiver.client->transfers().showFileServer();
        receiving->Timer1->stop();
        sender.client->transfers().onFileAddressResult(
            ChatRecord(QLatin1String(word::RETURNFT), {address}));
        sending = sender.client->existingForm<Frm_Server>();
        ASSERT_NE(sending, nullptr);
        sending->Timer1->stop();
        aimAtReceiver();
    }
    void aimAtReceiver() {
        ASSERT_EQ(receiving->socket().State(), SocketControl::sckListening);
        sending->Txt_Port->setText(QString::number(receiving->socket().LocalPort()));
    }
    // What Browse fills in.
    void choose(const QString& name, const QByteArray& bytes) {
        const QString path = sender.path(name);
        ASSERT_TRUE(writeWholeFile(path, bytes));
        sending->Txt_File->setText(path);
        sending->Lbl_FileName->setText(name);
    }
    bool waitStored(const QString& name, qint64 size) {
        return waitUntil([&] {
            return receiving->Lbl_Complete->text() == QLatin1String("Complete: 100 %") &&
                   QFileInfo(receiver.received(name)).size() == size;
        });
    }
    void tick() {
        sending->Timer1_Timer();
        receiving->Timer1_Timer();
    }
    QList<TransferWindow*> both() { return {sending.data(), receiving.data()}; }

    // A raw peer that speaks to the File Server window the way a sender would.
    bool rawSend(QTcpSocket& peer, const QByteArray& bytes) {
        peer.connectToHost(address, receiving->socket().LocalPort());
        if (!peer.waitForConnected(5000)) {
            return false;
        }
        peer.write(bytes);
        return waitUntil([&] { return peer.bytesToWrite() == 0; });
    }

    TransferUser sender;
    TransferUser receiver;
    QString address;
    QPointer<Frm_Client> receiving;
    QPointer<Frm_Server> sending;
};

} // namespace

TEST_F(FileTransfer, EverySizeArrivesWholeAndTheServerListensAgain) {
    open(TestHost::FileTransfer_EverySizeArrivesWholeAndTheServerListensAgain);
    const QString name = QStringLiteral("demo one.lmp");
    // Largest first: every file replaces a longer one of its name.
    const qint64 sizes[] = {1024 * 1024 + 7, 2049, 2048, 2047, 1, 0};
    for (qint64 size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray bytes = transferPattern(size);
        choose(name, bytes);
        sending->Btn_Send->click();
        EXPECT_TRUE(sending->Btn_Send->isEnabled());
        EXPECT_EQ(sending->Lbl_Complete->text(), QStringLiteral("Complete: 100 %"));
        EXPECT_EQ(sending->FileBar->value(), sending->FileBar->maximum());
        ASSERT_TRUE(waitStored(name, size));
        EXPECT_EQ(readWholeFile(receiver.received(name)), bytes);
        EXPECT_EQ(receiver.receivedFiles(), QStringList{name});
        EXPECT_EQ(receiving->Txt_File->text(), receiver.received(name));
        EXPECT_EQ(receiving->Lbl_FileSize->text(), QStringLiteral("File Size: %1").arg(size));
        EXPECT_EQ(receiving->FileBar->value(), receiving->FileBar->maximum());
        EXPECT_TRUE(sender.fakes.prompter.boxes.isEmpty());
        EXPECT_TRUE(receiver.fakes.prompter.boxes.isEmpty());

        // The next tick: done, bars empty, the last second's bytes as the rate, and the
        // File Server listening again; the tick after shows no rate and keeps the text.
        const QString rate = QStringLiteral("Average: %1.%2 / KBps")
                                 .arg((size + 50) / 100 / 10)
                                 .arg((size + 50) / 100 % 10);
        tick();
        for (TransferWindow* w : both()) {
            EXPECT_EQ(w->Lbl_Complete->text(), QStringLiteral("Comlpete!"));
            EXPECT_EQ(w->FileBar->value(), 0);
            EXPECT_EQ(w->Lbl_Averages->text(), rate);
        }
        tick();
        for (TransferWindow* w : both()) {
            EXPECT_EQ(w->Lbl_Averages->text(), QStringLiteral("Average: 0.0 / KBps"));
            EXPECT_EQ(w->Lbl_Complete->text(), QStringLiteral("Comlpete!"));
        }
        aimAtReceiver();
    }
}

TEST_F(FileTransfer, HeadersThatCannotBeActedOnWriteNothing) {
    open(TestHost::FileTransfer_HeadersThatCannotBeActedOnWriteNothing);
    const char* hostile[] = {
        "FILEINFO|3|..|abc",
        "FILEINFO|3|.|abc",
        "FILEINFO|3||abc",
        "FILEINFO|3|C:\\|abc",
        "FILEINFO|99999999999999999999|big|abc",
        "FILEINFO|three|x|abc",
        "some bytes before any header",
    };
    for (const char* bytes : hostile) {
        SCOPED_TRACE(bytes);
        receiver.fakes.prompter.boxes.clear();
        QTcpSocket peer;
        ASSERT_TRUE(rawSend(peer, QByteArray(bytes)));
        // The connection is closed, the user told, and nothing lands in the folder.
        ASSERT_TRUE(waitUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
        ASSERT_EQ(receiver.fakes.prompter.boxes.size(), 1);
        EXPECT_EQ(receiver.fakes.prompter.boxes[0].style, 16);
        EXPECT_TRUE(receiver.receivedFiles().isEmpty());
        EXPECT_TRUE(QDir(receiver.path(QString())).entryList(QDir::Files).isEmpty());
        receiving->Btn_Listen->click();
    }

    // Folders in the name are dropped: the file lands in the received folder itself.
    receiver.fakes.prompter.boxes.clear();
    QTcpSocket peer;
    ASSERT_TRUE(rawSend(peer, QByteArray("FILEINFO|3|..\\..\\up/../../evil.sh|abc")));
    peer.disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return receiver.receivedFiles() == QStringList{"evil.sh"}; }));
    EXPECT_EQ(readWholeFile(receiver.received(QStringLiteral("evil.sh"))), QByteArray("abc"));
    EXPECT_TRUE(receiver.fakes.prompter.boxes.isEmpty());
}

TEST_F(FileTransfer, HeaderSharingItsArrivalAndDataLikeAHeader) {
    open(TestHost::FileTransfer_HeaderSharingItsArrivalAndDataLikeAHeader);
    // One arrival: the header (its size written with a leading zero), then 16 bytes of data that
    // begin like a header, then a byte beyond the size. Only the 16 are the file.
    QTcpSocket peer;
    ASSERT_TRUE(rawSend(peer, QByteArray("FILEINFO|016|one.txt|FILEINFO|1|y|abcd")));
    ASSERT_TRUE(waitStored(QStringLiteral("one.txt"), 16));
    EXPECT_EQ(receiving->Lbl_FileSize->text(), QStringLiteral("File Size: 016"));
    EXPECT_EQ(readWholeFile(receiver.received(QStringLiteral("one.txt"))),
              QByteArray("FILEINFO|1|y|abc"));
    EXPECT_EQ(receiving->FileBar->value(), receiving->FileBar->maximum());

    // Data arriving one byte at a time after a header split in two.
    tick();
    QTcpSocket second;
    ASSERT_TRUE(rawSend(second, QByteArray("FILEINFO|3|tw")));
    ASSERT_TRUE(waitUntil([&] { return receiving->Lbl_Complete->text() == "Comlpete!"; }));
    for (const char* piece : {"o.txt|F", "I", "L"}) {
        second.write(piece);
        ASSERT_TRUE(waitUntil([&] { return second.bytesToWrite() == 0; }));
        pumpFor(20);
    }
    ASSERT_TRUE(waitStored(QStringLiteral("two.txt"), 3));
    EXPECT_EQ(readWholeFile(receiver.received(QStringLiteral("two.txt"))), QByteArray("FIL"));
}

TEST_F(FileTransfer, ReceiverThatVanishesEndsTheSendQuietly) {
    open(TestHost::FileTransfer_ReceiverThatVanishesEndsTheSendQuietly);
    choose(QStringLiteral("big.bin"), transferPattern(16 * 1024 * 1024));
    // Once a sixteenth is in, the receiving user closes the File Server window.
    QObject::connect(&receiving->socket(), &SocketControl::dataArrival, receiving, [&] {
        if (receiving && receiving->FileBar->value() > receiving->FileBar->maximum() / 16) {
            receiving->Command1->click();
        }
    });
    QElapsedTimer elapsed;
    elapsed.start();
    sending->Btn_Send->click();
    EXPECT_LT(elapsed.elapsed(), 20000);
    EXPECT_TRUE(sender.fakes.prompter.boxes.isEmpty()); // no "Timeout": it just ends
    EXPECT_TRUE(sending->Btn_Send->isEnabled());
    EXPECT_NE(sending->Lbl_Complete->text(), QStringLiteral("Complete: 100 %"));
    ASSERT_TRUE(waitUntil([&] { return receiving.isNull(); }));
    // Nothing of the broken file is left behind.
    EXPECT_TRUE(receiver.receivedFiles().isEmpty());
}

TEST_F(FileTransfer, CloseDuringASendLeavesTheOldFileAlone) {
    open(TestHost::FileTransfer_CloseDuringASendLeavesTheOldFileAlone);
    const QString name = QStringLiteral("map01.wad");
    QDir().mkpath(receiver.path(QStringLiteral("received")));
    ASSERT_TRUE(writeWholeFile(receiver.received(name), "the old file"));
    choose(name, transferPattern(8 * 1024 * 1024));
    // Close pressed, then the title bar's close, while the file is halfway.
    bool pressed = false;
    QObject::connect(&receiving->socket(), &SocketControl::dataArrival, receiving, [&] {
        if (!pressed && receiving->FileBar->value() > receiving->FileBar->maximum() / 2) {
            pressed = true;
            EXPECT_TRUE(sending->sending());
            EXPECT_FALSE(sending->Btn_Send->isEnabled());
            EXPECT_FALSE(sending->Btn_Browse->isEnabled());
            sending->Btn_Send->click(); // ignored while a transfer runs
            sending->Command1->click();
            sending->close();
        }
    });
    sending->Btn_Send->click();
    EXPECT_TRUE(pressed);
    ASSERT_TRUE(waitUntil([&] { return sending.isNull(); }));
    ASSERT_TRUE(waitUntil([&] { return receiving->socket().State() == SocketControl::sckClosed; }));
    EXPECT_EQ(readWholeFile(receiver.received(name)), QByteArray("the old file"));
    EXPECT_EQ(receiver.receivedFiles(), QStringList{name});
    EXPECT_TRUE(sender.fakes.prompter.boxes.isEmpty());
    EXPECT_TRUE(receiver.fakes.prompter.boxes.isEmpty());
    EXPECT_NE(receiving->Lbl_Complete->text(), QStringLiteral("Complete: 100 %"));
}

// The whole road: the receiver opens Tools > File Server, the sender asks for the address
// through the chat server with Send File, and the file goes to that address.
TEST(FileTransferRoad, AddressComesThroughTheChatServer) {
    LoggedInRoom room(TestHost::FileTransfer_AddressComesThroughTheChatServer, {"bob", "al"});
    ASSERT_TRUE(room.start());
    Client& bob = room[0].client();
    Client& al = room[1].client();

    Frm_Client* receiving =
        al.form<Frm_Client>([](Frm_Client& w) { w.Txt_Port->setText(QStringLiteral("0")); });
    al.frmMain()->fserv->trigger();
    EXPECT_TRUE(receiving->isVisible());
    // Opening the File Server window made the File Send window, hidden.
    ASSERT_NE(al.existingForm<Frm_Server>(), nullptr);
    EXPECT_FALSE(al.existingForm<Frm_Server>()->isVisible());

    UserList& list = *bob.frmMain()->List1;
    list.setCurrentItem(list.findItems(QStringLiteral("al"), Qt::MatchExactly).value(0));
    ASSERT_EQ(list.currentEntry(), QStringLiteral("al"));
    bob.frmMain()->mnuSendFile->trigger();
    ASSERT_TRUE(waitUntil([&] {
        Frm_Server* w = bob.existingForm<Frm_Server>();
        return w && w->isVisible();
    }));
    Frm_Server* sending = bob.existingForm<Frm_Server>();
    EXPECT_EQ(sending->Txt_RemoteIP->text(), al.state().ownAddress());

    const QByteArray bytes = transferPattern(5000);
    const QString path = QDir(bob.programFolder()).filePath(QStringLiteral("wad.zip"));
    ASSERT_TRUE(writeWholeFile(path, bytes));
    sending->Txt_File->setText(path);
    sending->Lbl_FileName->setText(QStringLiteral("wad.zip"));
    sending->Txt_Port->setText(QString::number(receiving->socket().LocalPort()));
    sending->Btn_Send->click();
    const QString stored = al.programPath(QStringLiteral("received/wad.zip"));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(stored).size() == bytes.size(); }));
    EXPECT_EQ(readWholeFile(stored), bytes);
}
