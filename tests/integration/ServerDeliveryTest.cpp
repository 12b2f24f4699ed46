#include "protocol/RecordWords.h"
#include "support/QtPrinters.h"
#include "support/ServerHarness.h"
#include "support/SignalWait.h"

#include <QSet>

#include <gtest/gtest.h>

#include <vector>

using namespace vantor;

namespace {

struct DeliveryCase {
    const char* name;
    int ioThreads;
    TestHost host;
    qint64 maxUnreadInput = server::ServerLimits().maxUnreadInput;
};

class ServerDelivery : public ::testing::TestWithParam<DeliveryCase> {};

// The chat lines a client received, as "sender:serial", in arrival order.
QStringList chatLines(const ServerTestClient& c) {
    QStringList lines;
    for (const ChatRecord& r : c.recordsWith(QString::fromLatin1(word::Message))) {
        lines.append(r.field(2).section(QLatin1Char(' '), 0, 0));
    }
    return lines;
}

} // namespace

// Many senders at once, lines of many sizes (some far larger than a socket takes in one
// write): every user gets every line exactly once, and all in one and the same order, the
// order the chat thread relayed them in, whichever I/O loop writes to them.
TEST_P(ServerDelivery, EveryLineReachesEveryoneOnceInOneOrder) {
    server::ServerLimits limits = ServerHarness::testLimits();
    limits.floodLimit = 0;
    limits.ioThreads = GetParam().ioThreads;
    limits.maxUnreadInput = GetParam().maxUnreadInput;
    ServerHarness h(GetParam().host, limits);
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.server()->ioThreads(), GetParam().ioThreads);
    // Enough users that one loop's round outlasts its look-outs for input and new records
    // between writes.
    constexpr int Users = 40;
    constexpr int LinesEach = 30;
    std::vector<ServerTestClient*> users;
    for (int i = 0; i < Users; ++i) {
        ServerTestClient* c = h.login(QStringLiteral("u%1").arg(i));
        ASSERT_TRUE(c);
        users.push_back(c);
    }
    for (int n = 0; n < LinesEach; ++n) {
        for (int i = 0; i < Users; ++i) {
            // Up to 4 KB: a pass then holds more than one write takes.
            const QString padding(((n * 7 + i * 13) % 41) * 100, QLatin1Char('p'));
            users[std::size_t(i)]->send({QString::fromLatin1(word::Message),
                                         {QStringLiteral("u%1: ").arg(i),
                                          QStringLiteral("%1:%2 %3").arg(i).arg(n).arg(padding)}});
        }
    }
    const qsizetype total = qsizetype(Users) * LinesEach;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (ServerTestClient* c : users) {
                if (c->count(QString::fromLatin1(word::Message)) < total) {
                    return false;
                }
            }
            return true;
        },
        60000));
    pumpFor(100); // a duplicate would show up now

    const QStringList reference = chatLines(*users.front());
    ASSERT_EQ(reference.size(), total);
    EXPECT_EQ(QSet<QString>(reference.cbegin(), reference.cend()).size(), total);
    for (int i = 0; i < Users; ++i) {
        // Each sender's lines in the order sent.
        int next = 0;
        for (const QString& line : reference) {
            if (line.startsWith(QStringLiteral("%1:").arg(i))) {
                EXPECT_EQ(line, QStringLiteral("%1:%2").arg(i).arg(next)) << "sender " << i;
                ++next;
            }
        }
        EXPECT_EQ(next, LinesEach);
    }
    for (ServerTestClient* c : users) {
        EXPECT_EQ(chatLines(*c), reference);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , ServerDelivery,
    ::testing::Values(DeliveryCase{"OneThread", 0, TestHost::ServerDelivery_OneThread},
                      DeliveryCase{"ThreeIoThreads", 3, TestHost::ServerDelivery_ThreeIoThreads},
                      // Every read waits until the chat thread has taken the last one.
                      DeliveryCase{"InputHeldBackAfterEachRead", 2,
                                   TestHost::ServerDelivery_InputHeldBackAfterEachRead, 1}),
    [](const ::testing::TestParamInfo<DeliveryCase>& info) { return info.param.name; });
