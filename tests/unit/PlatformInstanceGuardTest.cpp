#include "platform/LockFileInstanceGuard.h"

#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

using namespace vantor;

namespace {

const char* const kFolderVariable = "VANTOR_GUARD_TEST_FOLDER";

// Another running copy of the program: this test executable, running only the helper
// below, which takes the guard for a folder and holds it until its input closes.
class OtherCopy {
public:
    explicit OtherCopy(const QString& folder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFolderVariable), folder);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"),
                        QStringLiteral("--gtest_filter=InstanceGuardHelper.*")});
    }
    ~OtherCopy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // What the other copy's guard answered: "answer=0" when it took the folder.
    QString answer() {
        while (!output_.contains("answer=") ||
               output_.indexOf('\n', output_.indexOf("answer=")) < 0) {
            if (!process_.waitForReadyRead(20000)) {
                return QStringLiteral("no answer: ") + QString::fromLocal8Bit(output_);
            }
            output_ += process_.readAllStandardOutput();
        }
        const qsizetype at = output_.indexOf("answer=");
        return QString::fromLatin1(output_.mid(at, output_.indexOf('\n', at) - at));
    }
    void quit() {
        process_.closeWriteChannel();
        EXPECT_TRUE(process_.waitForFinished(20000));
        EXPECT_EQ(process_.exitCode(), 0);
    }
    void die() {
        process_.kill();
        EXPECT_TRUE(process_.waitForFinished(20000));
    }

private:
    QProcess process_;
    QByteArray output_;
};

} // namespace

// Runs only in the child started by OtherCopy.
TEST(InstanceGuardHelper, DISABLED_HoldTheFolderUntilInputCloses) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    LockFileInstanceGuard guard(folder);
    std::cout << "answer=" << (guard.anotherInstanceRunning() ? 1 : 0) << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

TEST(InstanceGuard, ACopyRunningInTheSameFolderIsAnotherInstance) {
    QTemporaryDir folder;
    QTemporaryDir otherFolder;
    ASSERT_TRUE(folder.isValid() && otherFolder.isValid());

    OtherCopy copy(folder.path() + QStringLiteral("/./")); // spelled differently, same folder
    ASSERT_EQ(copy.answer(), "answer=0");

    LockFileInstanceGuard here(folder.path());
    EXPECT_TRUE(here.anotherInstanceRunning());
    EXPECT_TRUE(here.anotherInstanceRunning());
    // A copy installed in another folder runs freely beside it.
    LockFileInstanceGuard beside(otherFolder.path());
    EXPECT_FALSE(beside.anotherInstanceRunning());

    copy.quit();
    EXPECT_FALSE(here.anotherInstanceRunning());
}

TEST(InstanceGuard, ALockLeftByACopyThatDiedIsTakenOver) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OtherCopy copy(folder.path());
    ASSERT_EQ(copy.answer(), "answer=0");
    copy.die(); // killed: its lock file stays behind
    ASSERT_TRUE(QFileInfo::exists(folder.filePath(LockFileInstanceGuard::lockFileName())));

    LockFileInstanceGuard guard(folder.path());
    EXPECT_FALSE(guard.anotherInstanceRunning());

    // ... and is now held against the next copy.
    OtherCopy next(folder.path());
    EXPECT_EQ(next.answer(), "answer=1");
}

TEST(InstanceGuard, TheHoldingProcessIsNeverAnotherInstance) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto first = std::make_unique<LockFileInstanceGuard>(folder.path());
    EXPECT_FALSE(first->anotherInstanceRunning());
    EXPECT_FALSE(first->anotherInstanceRunning()); // the login window made again
    LockFileInstanceGuard second(folder.path());   // a second client in this process
    EXPECT_FALSE(second.anotherInstanceRunning());

    // The lock goes with its holder, and the other guard takes it up when asked.
    first.reset();
    EXPECT_FALSE(second.anotherInstanceRunning());
    OtherCopy copy(folder.path());
    EXPECT_EQ(copy.answer(), "answer=1");
}
