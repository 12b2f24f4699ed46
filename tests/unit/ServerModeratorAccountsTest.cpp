#include "server/ModeratorAccounts.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor::server;

namespace {

// Few iterations keep the tests quick; the count is stored per account.
constexpr int kIterations = 50;

ModeratorAccounts twoAccounts() {
    ModeratorAccounts accounts;
    accounts.set(QStringLiteral("op@example.org"), QStringLiteral("hunter2"), kIterations);
    accounts.set(QStringLiteral("kim@example.org"), QString::fromUtf8("p\u00e4ss w\u00f6rd"),
                 kIterations);
    return accounts;
}

void expectChecks(const ModeratorAccounts& accounts) {
    struct Case {
        const char* email;
        QString password;
        bool ok;
    };
    const Case cases[] = {
        {"op@example.org", QStringLiteral("hunter2"), true},
        {"OP@Example.ORG", QStringLiteral("hunter2"), true}, // e-mail without case
        {"op@example.org", QStringLiteral("Hunter2"), false},
        {"op@example.org", QStringLiteral("hunter22"), false},
        {"op@example.org", QString(), false},
        {"kim@example.org", QString::fromUtf8("p\u00e4ss w\u00f6rd"), true},
        {"kim@example.org", QStringLiteral("hunter2"), false}, // another account's password
        {"nobody@example.org", QStringLiteral("hunter2"), false},
        {"", QString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accounts.check(QString::fromLatin1(c.email), c.password), c.ok)
            << c.email << " / " << c.password.toStdString();
    }
}

} // namespace

TEST(ModeratorAccounts, RightPasswordOnlyForItsOwnAccount) {
    expectChecks(twoAccounts());
}

TEST(ModeratorAccounts, FileRoundTripKeepsOnlySaltedDigests) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("moderators"));
    QString error;
    ASSERT_TRUE(twoAccounts().save(path, &error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("hunter2"));
    const QList<QByteArray> lines = content.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    const QList<QByteArray> fields = lines[0].split('\t');
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[0], "op@example.org");
    EXPECT_EQ(fields[1].size(), 2 * ModeratorAccounts::SaltBytes);
    EXPECT_EQ(fields[2].size(), 2 * ModeratorAccounts::DigestBytes);
    EXPECT_EQ(fields[3], QByteArray::number(kIterations));

    ModeratorAccounts loaded;
    ASSERT_TRUE(loaded.load(path, &error));
    EXPECT_EQ(loaded.size(), 2);
    expectChecks(loaded);
}

TEST(ModeratorAccounts, SameAccountSetTwiceGetsANewSaltAndOnlyTheNewPassword) {
    ModeratorAccounts accounts;
    accounts.set(QStringLiteral("op@example.org"), QStringLiteral("old"), kIterations);
    const QByteArray firstSalt = accounts.accounts().front().salt;
    accounts.set(QStringLiteral("Op@example.org"), QStringLiteral("new"), kIterations);
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_NE(accounts.accounts().front().salt, firstSalt);
    EXPECT_FALSE(accounts.check(QStringLiteral("op@example.org"), QStringLiteral("old")));
    EXPECT_TRUE(accounts.check(QStringLiteral("op@example.org"), QStringLiteral("new")));
}

TEST(ModeratorAccounts, MalformedLinesAreSkippedNotTrusted) {
    const QString good = QString::fromLatin1(twoAccounts().serialize()).split('\n').front();
    int skipped = 0;
    const ModeratorAccounts accounts = ModeratorAccounts::parse(
        {good, QStringLiteral("short@example.org\tabcd"),
         QStringLiteral("zero@example.org\t00\t%1\t0").arg(QString(64, QLatin1Char('0'))),
         QStringLiteral("bad@example.org\tzz\tshortdigest\t10"), QString()},
        &skipped);
    EXPECT_EQ(accounts.size(), 1);
    EXPECT_EQ(skipped, 3);
    EXPECT_TRUE(accounts.check(QStringLiteral("op@example.org"), QStringLiteral("hunter2")));
    EXPECT_FALSE(accounts.check(QStringLiteral("zero@example.org"), QString()));
}

TEST(ModeratorAccounts, ConstantTimeCompare) {
    EXPECT_TRUE(equalInConstantTime("abc", "abc"));
    EXPECT_TRUE(equalInConstantTime("", ""));
    EXPECT_FALSE(equalInConstantTime("abc", "abd"));
    EXPECT_FALSE(equalInConstantTime("abc", "ab"));
    EXPECT_FALSE(equalInConstantTime(QByteArray("a\0c", 3), QByteArray("a\0d", 3)));
}
