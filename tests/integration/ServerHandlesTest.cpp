// The server keeps taking users when connections that never log in pile up.
#include "protocol/RecordWords.h"
#include "support/QtPrinters.h"
#include "support/ServerHarness.h"
#include "support/SignalWait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace vantor;

// The real server in a child process that may hold only 40 file handles. A hundred
// connections arriving at once use them all up and make accepting fail; once handles are to
// be had again, a user must get in.
TEST(ServerHandles, AcceptingResumesOnceHandlesAreFreeAgain) {
    const TestHost host = TestHost::ServerHandles_AcceptingResumesOnceHandlesAreFreeAgain;
    ServerHarness h(host);
    const auto log = [&h] { return h.log().join(QLatin1Char('\n')); };
    ASSERT_TRUE(h.startProcess({QStringLiteral("--max-per-address"), QStringLiteral("0")}, [] {
        const rlimit few{40, 4096};
        setrlimit(RLIMIT_NOFILE, &few);
    })) << log().toStdString();

    // All hundred wait in the kernel's queue before the server looks, so its first attempt
    // to take them runs out of handles.
    const pid_t pid = pid_t(h.processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(ChatPort);
    to.sin_addr.s_addr = htonl(testHostAddress(host).toIPv4Address());
    std::vector<int> idle;
    for (int i = 0; i < 100; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        idle.push_back(fd);
    }
    pumpFor(200);
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    ASSERT_TRUE(waitUntil([&] { return log().contains(QStringLiteral("cannot accept")); }, 20000))
        << log().toStdString();

    // Handles come free (here by a higher limit, so the server closes nothing while it has
    // none to spare); the server must notice by itself.
    const rlimit more{4096, 4096};
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &more, nullptr), 0);
    ServerTestClient user;
    ASSERT_TRUE(user.connectTo(testHostAddress(host), ChatPort));
    user.send(
        {QString::fromLatin1(word::Name), {QStringLiteral("bob"), QStringLiteral("1.1.1.1")}});
    user.send({QString::fromLatin1(word::MOTD)});
    EXPECT_TRUE(user.waitFor(QString::fromLatin1(word::MOTD), 15000)) << log().toStdString();

    for (int fd : idle) {
        ::close(fd);
    }
    h.signalProcess(SIGTERM);
}

TEST(ServerHandles, ConnectionThatNeverLogsInIsClosed) {
    server::ServerLimits limits = ServerHarness::testLimits();
    limits.loginTimeoutMs = 300;
    ServerHarness h(TestHost::ServerHandles_ConnectionThatNeverLogsInIsClosed, limits);
    ASSERT_TRUE(h.start());
    ServerTestClient* idle = h.connect();
    ServerTestClient* bob = h.login(QStringLiteral("bob"));
    ASSERT_TRUE(idle && bob);
    EXPECT_TRUE(idle->waitClosed());
    pumpFor(500);
    EXPECT_FALSE(bob->isClosed());
    EXPECT_EQ(h.server()->connectionCount(), 1);
}

TEST(ServerHandles, ConnectionsFromOneAddressAreCapped) {
    server::ServerLimits limits = ServerHarness::testLimits();
    limits.maxPerAddress = 2;
    const TestHost host = TestHost::ServerHandles_ConnectionsFromOneAddressAreCapped;
    ServerHarness h(host, limits);
    ASSERT_TRUE(h.start());
    const QHostAddress one = testPeerAddress(host, 1);
    const QHostAddress other = testPeerAddress(host, 2);
    ServerTestClient* al = h.login(QStringLiteral("al"), one);
    ServerTestClient* bob = h.login(QStringLiteral("bob"), one);
    ASSERT_TRUE(al && bob);
    // Closed as soon as it is taken: the client may not even see it open.
    ServerTestClient* third = h.connect(one);
    EXPECT_TRUE(!third || third->waitClosed());
    EXPECT_TRUE(waitUntil([&] { return h.log().join('\n').contains("refused a connection"); }));
    EXPECT_TRUE(h.login(QStringLiteral("cy"), other)); // another address has room

    // A place comes free when one of them leaves.
    al->socket().disconnectFromHost();
    ASSERT_TRUE(bob->waitForList({QStringLiteral("bob"), QStringLiteral("cy")}));
    EXPECT_TRUE(h.login(QStringLiteral("dee"), one));
}
