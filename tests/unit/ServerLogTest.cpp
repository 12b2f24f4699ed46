#include "server/ServerLog.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantor::server;

TEST(ServerLog, ClientTextCannotBreakALogLine) {
    EXPECT_EQ(printableLogLine(QStringLiteral("kicked bob: spam\n2024 login admin")),
              QStringLiteral("kicked bob: spam\\x0a2024 login admin"));
    EXPECT_EQ(printableLogLine(QString::fromLatin1("a\rb\tc\x7f"
                                                   "d\x01")),
              QStringLiteral("a\\x0db\\x09c\\x7fd\\x01"));
    EXPECT_EQ(printableLogLine(QString::fromLatin1("\xA5mod caf\xe9")),
              QString::fromLatin1("\xA5mod caf\xe9"));
}
