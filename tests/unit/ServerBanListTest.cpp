#include "server/BanList.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vantor::server;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(BanList, NicknamesWithoutCaseAddressesExactly) {
    BanList bans;
    bans.add(QStringLiteral("Griefer"), QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(bans.isBanned(QStringLiteral("griefer"), QStringLiteral("10.9.9.9")));
    EXPECT_TRUE(bans.isBanned(QStringLiteral("GRIEFER"), QString()));
    EXPECT_TRUE(bans.isBanned(QStringLiteral("newname"), QStringLiteral("10.0.0.7")));
    EXPECT_FALSE(bans.isBanned(QStringLiteral("newname"), QStringLiteral("10.0.0.70")));
    EXPECT_FALSE(bans.isBanned(QStringLiteral("grief"), QStringLiteral("10.0.0.8")));
    EXPECT_FALSE(bans.isBanned(QString(), QString())); // an empty address bans nobody
}

TEST(BanList, FileRoundTrip) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bans"));
    BanList bans;
    bans.add(QStringLiteral("Griefer"), QStringLiteral("10.0.0.7"));
    bans.add(QStringLiteral("GRIEFER"), QStringLiteral("::1")); // same nickname, other case
    bans.add(QStringLiteral("zed"), QStringLiteral("10.0.0.7"));
    QString error;
    ASSERT_TRUE(bans.save(path, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "nick GRIEFER\nnick zed\naddr 10.0.0.7\naddr ::1\n");

    BanList loaded;
    ASSERT_TRUE(loaded.load(path, &error));
    EXPECT_EQ(loaded.nickCount(), 2);
    EXPECT_EQ(loaded.addressCount(), 2);
    EXPECT_TRUE(loaded.isBanned(QStringLiteral("griefer"), QString()));
    EXPECT_TRUE(loaded.isBanned(QString(), QStringLiteral("::1")));
    EXPECT_EQ(loaded.serialize(), bans.serialize());
}

TEST(BanList, HandWrittenFileToleratesBlanksAndJunk) {
    const BanList bans =
        BanList::parse({QStringLiteral("  nick  spaced  "), QString(),
                        QStringLiteral("# a comment"), QStringLiteral("addr 192.168.1.5"),
                        QStringLiteral("nickname wrong"), QStringLiteral("addr ")});
    EXPECT_EQ(bans.nickCount(), 1);
    EXPECT_EQ(bans.addressCount(), 1);
    EXPECT_TRUE(bans.isNickBanned(QStringLiteral("Spaced")));
    EXPECT_TRUE(bans.isAddressBanned(QStringLiteral("192.168.1.5")));
}

TEST(BanList, MissingFileIsAnEmptyList) {
    QTemporaryDir dir;
    BanList bans;
    bans.add(QStringLiteral("old"), QString());
    QString error;
    ASSERT_TRUE(bans.load(QDir(dir.path()).filePath(QStringLiteral("bans")), &error));
    EXPECT_EQ(bans.nickCount(), 0);
}

TEST(BanList, SaveReplacesTheFileInsteadOfRewritingIt) {
    // A second name for the old file keeps the old content: the new list went into a new
    // file that was renamed over the path, so no reader ever sees a half-written list.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bans"));
    const QString oldName = QDir(dir.path()).filePath(QStringLiteral("bans.old"));
    BanList bans;
    bans.add(QStringLiteral("first"), QString());
    QString error;
    ASSERT_TRUE(bans.save(path, &error));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(oldName).constData()),
              0);

    bans.add(QStringLiteral("second"), QStringLiteral("10.1.1.1"));
    ASSERT_TRUE(bans.save(path, &error));
    EXPECT_EQ(readAll(oldName), "nick first\n");
    EXPECT_EQ(readAll(path), "nick first\nnick second\naddr 10.1.1.1\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("bans"), QStringLiteral("bans.old")}));
}
