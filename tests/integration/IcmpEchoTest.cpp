#include "platform/LinuxIcmpEcho.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>

using namespace vantor;

namespace {

constexpr quint32 Loopback = 0x0100007Fu; // 127.0.0.1, first number in the low byte
constexpr int ReplySize = 278;
constexpr int TimeoutMs = 200;
const QByteArray kRequest("Echo This");

struct SocketCase {
    const char* name;
    LinuxIcmpEcho::Sockets tried;
    LinuxIcmpEcho::SocketKind kind;
    const char* whenRefused;
};

void PrintTo(const SocketCase& c, std::ostream* os) {
    *os << c.name;
}

const SocketCase kSockets[] = {
    {"Datagram", LinuxIcmpEcho::Sockets::DatagramOnly, LinuxIcmpEcho::SocketKind::Datagram,
     "ICMP datagram sockets are not allowed for this group (sysctl net.ipv4.ping_group_range)"},
    // On loopback a raw socket also sees the request itself, which must not pass as the reply.
    {"Raw", LinuxIcmpEcho::Sockets::RawOnly, LinuxIcmpEcho::SocketKind::Raw,
     "raw sockets need CAP_NET_RAW"},
};

class IcmpEchoSocket : public ::testing::TestWithParam<SocketCase> {};

} // namespace

TEST_P(IcmpEchoSocket, LoopbackAnswersWithOurData) {
    const SocketCase& c = GetParam();
    LinuxIcmpEcho echo(c.tried);
    IcmpEchoReply reply;

    const int replies = echo.sendEcho(Loopback, kRequest, reply, ReplySize, TimeoutMs);
    if (echo.lastSocketKind() == LinuxIcmpEcho::SocketKind::None) {
        GTEST_SKIP() << c.whenRefused;
    }

    EXPECT_EQ(echo.lastSocketKind(), c.kind);
    ASSERT_EQ(replies, 1) << "status " << reply.status;
    EXPECT_EQ(reply.status, icmp_status::Success);
    EXPECT_EQ(reply.address, Loopback);
    EXPECT_EQ(reply.data, kRequest);
    EXPECT_EQ(reply.dataSize, 9);
    EXPECT_LT(reply.roundTripTime, quint32(TimeoutMs));

    // Each echo stands alone: a second one is answered as well.
    EXPECT_EQ(echo.sendEcho(Loopback, kRequest, reply, ReplySize, TimeoutMs), 1);
}

TEST_P(IcmpEchoSocket, EchoedDataIsCutToTheRoomGiven) {
    const SocketCase& c = GetParam();
    LinuxIcmpEcho echo(c.tried);
    IcmpEchoReply reply;

    const int replies =
        echo.sendEcho(Loopback, kRequest, reply, IcmpEchoReply::HeaderSize + 4, TimeoutMs);
    if (echo.lastSocketKind() == LinuxIcmpEcho::SocketKind::None) {
        GTEST_SKIP() << c.whenRefused;
    }
    ASSERT_EQ(replies, 1);
    EXPECT_EQ(reply.data, QByteArray("Echo"));
    EXPECT_EQ(reply.dataSize, 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IcmpEchoSocket, ::testing::ValuesIn(kSockets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IcmpEcho, DestinationZeroIsNoAddress) {
    // Linux would take 0.0.0.0 for this machine and answer.
    LinuxIcmpEcho echo;
    IcmpEchoReply reply;
    reply.roundTripTime = 5;

    EXPECT_EQ(echo.sendEcho(0, kRequest, reply, ReplySize, TimeoutMs), 0);
    EXPECT_EQ(reply.status, icmp_status::BadDestination);
    EXPECT_EQ(reply.roundTripTime, 0u);
    EXPECT_EQ(echo.lastSocketKind(), LinuxIcmpEcho::SocketKind::None);
}

TEST(IcmpEcho, UnansweredEchoEndsAtItsTimeOut) {
    // A documentation address (TEST-NET-3) that nobody should answer; without a route the
    // send itself fails, which ends the echo the same way.
    LinuxIcmpEcho echo;
    IcmpEchoReply reply;
    QElapsedTimer clock;
    clock.start();

    const int replies = echo.sendEcho(0x017100CBu, kRequest, reply, ReplySize, TimeoutMs);
    if (echo.lastSocketKind() == LinuxIcmpEcho::SocketKind::None) {
        EXPECT_EQ(reply.status, icmp_status::GeneralFailure);
        GTEST_SKIP() << "no ICMP socket kind is allowed here";
    }

    if (replies == 1) {
        GTEST_SKIP() << "this network answers 203.0.113.1";
    }
    EXPECT_NE(reply.status, icmp_status::Success);
    EXPECT_EQ(reply.roundTripTime, 0u);
    // Not a speed figure: only that the wait is bounded, not a hang.
    EXPECT_LT(clock.elapsed(), 2000);
}
