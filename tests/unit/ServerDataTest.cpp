#include "server/ServerData.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor::server;

namespace {

void write(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(ServerData, FreshFolderGetsDefaultReservedNamesAndTheBuiltInWelcome) {
    QTemporaryDir parent;
    const QString dir = QDir(parent.path()).filePath(QStringLiteral("a/b/server-data"));
    ServerData data(dir);
    QString error;
    ASSERT_TRUE(data.open(&error)) << error.toStdString();

    QFile reserved(QDir(dir).filePath(QStringLiteral("reserved")));
    ASSERT_TRUE(reserved.open(QIODevice::ReadOnly));
    EXPECT_EQ(reserved.readAll(), "KMX\nZephrin\n");
    EXPECT_TRUE(data.isReserved(QStringLiteral("kmx")));
    EXPECT_TRUE(data.isReserved(QStringLiteral("ZEPHRIN")));
    EXPECT_FALSE(data.isReserved(QStringLiteral("Zephyr")));
    EXPECT_FALSE(data.motd().isEmpty());
    EXPECT_FALSE(data.motd().contains('\r'));
}

TEST(ServerData, MotdBecomesOneFieldAndOwnReservedListReplacesTheDefault) {
    QTemporaryDir dir;
    write(QDir(dir.path()).filePath(QStringLiteral("motd")),
          "Welcome, \xc3\xa9lite players\r\n\tRules:\n  no spam\n\n\n");
    write(QDir(dir.path()).filePath(QStringLiteral("reserved")), "Admin\n\n  Root  \n");
    ServerData data(dir.path());
    QString error;
    ASSERT_TRUE(data.open(&error)) << error.toStdString();
    // UTF-8 in the file, Latin-1 on the wire; LF between lines; no TAB to cut the field.
    EXPECT_EQ(data.motd(), "Welcome, \xe9lite players\n Rules:\n  no spam");
    EXPECT_EQ(data.reserved(), (QStringList{QStringLiteral("Admin"), QStringLiteral("Root")}));
    EXPECT_FALSE(data.isReserved(QStringLiteral("KMX")));
}

TEST(ServerData, BanIsKeptInTheFile) {
    QTemporaryDir dir;
    QString error;
    {
        ServerData data(dir.path());
        ASSERT_TRUE(data.open(&error));
        ASSERT_TRUE(data.addBan(QStringLiteral("Griefer"), QStringLiteral("10.0.0.7"), &error));
    }
    ServerData again(dir.path());
    ASSERT_TRUE(again.open(&error));
    EXPECT_TRUE(again.bans().isBanned(QStringLiteral("griefer"), QString()));
    EXPECT_TRUE(again.bans().isBanned(QStringLiteral("other"), QStringLiteral("10.0.0.7")));
}
