#include "platform/LinuxIcmpEcho.h"

#include <QRandomGenerator>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace vantor {

namespace {

using Clock = std::chrono::steady_clock;

constexpr quint8 EchoReplyType = 0;
constexpr quint8 EchoRequestType = 8;
constexpr int IcmpHeaderSize = 8;

// Closes the socket however the echo ends.
class SocketHandle {
public:
    explicit SocketHandle(int fd) : fd_(fd) {}
    ~SocketHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

quint16 internetChecksum(const uchar* data, size_t size) {
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        sum += quint32(data[i]) << 8 | data[i + 1];
    }
    if (size % 2 != 0) {
        sum += quint32(data[size - 1]) << 8;
    }
    while (sum >> 16 != 0) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return quint16(~sum);
}

void putBigEndian16(uchar* at, quint16 value) {
    at[0] = uchar(value >> 8);
    at[1] = uchar(value & 0xFF);
}

quint16 bigEndian16(const uchar* at) {
    return quint16(at[0] << 8 | at[1]);
}

// Addresses hold the first number in their low byte; in_addr holds the numbers in order.
in_addr toInAddr(quint32 address) {
    const uchar bytes[4] = {uchar(address), uchar(address >> 8), uchar(address >> 16),
                            uchar(address >> 24)};
    in_addr result{};
    std::memcpy(&result.s_addr, bytes, sizeof bytes);
    return result;
}

quint32 fromInAddr(in_addr address) {
    uchar bytes[4];
    std::memcpy(bytes, &address.s_addr, sizeof bytes);
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 |
           quint32(bytes[3]) << 24;
}

quint32 statusOfSendError(int error) {
    switch (error) {
    case ENETUNREACH:
        return icmp_status::DestinationNetUnreachable;
    case EHOSTUNREACH:
        return icmp_status::DestinationHostUnreachable;
    default:
        return icmp_status::GeneralFailure;
    }
}

} // namespace

LinuxIcmpEcho::LinuxIcmpEcho(Sockets tried)
    : tried_(tried), identifier_(quint16(QRandomGenerator::global()->bounded(1, 0x10000))) {}

int LinuxIcmpEcho::openSocket(SocketKind& kind) const {
    if (tried_ != Sockets::RawOnly) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) {
            kind = SocketKind::Datagram;
            return fd;
        }
    }
    if (tried_ != Sockets::DatagramOnly) {
        const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) {
            kind = SocketKind::Raw;
            return fd;
        }
    }
    kind = SocketKind::None;
    return -1;
}

int LinuxIcmpEcho::sendEcho(quint32 destination, const QByteArray& requestData,
                            IcmpEchoReply& reply, int replySize, int timeoutMs) {
    reply = IcmpEchoReply{};
    lastKind_ = SocketKind::None;
    // Linux takes 0.0.0.0 for this machine; here it is the conversion's "no address".
    if (destination == 0) {
        reply.status = icmp_status::BadDestination;
        return 0;
    }
    SocketKind kind = SocketKind::None;
    const SocketHandle socket(openSocket(kind));
    lastKind_ = kind;
    if (socket.fd() < 0) {
        reply.status = icmp_status::GeneralFailure;
        return 0;
    }

    const quint16 sequence = ++sequence_;
    std::vector<uchar> request(IcmpHeaderSize + size_t(requestData.size()), 0);
    request[0] = EchoRequestType;
    // A datagram socket puts its own identifier in and keeps only replies that carry it.
    putBigEndian16(&request[4], identifier_);
    putBigEndian16(&request[6], sequence);
    std::memcpy(request.data() + IcmpHeaderSize, requestData.constData(),
                size_t(requestData.size()));
    putBigEndian16(&request[2], internetChecksum(request.data(), request.size()));

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = toInAddr(destination);
    const Clock::time_point sentAt = Clock::now();
    if (::sendto(socket.fd(), request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to) < 0) {
        reply.status = statusOfSendError(errno);
        return 0;
    }

    const Clock::time_point deadline = sentAt + std::chrono::milliseconds(timeoutMs);
    std::array<uchar, 4096> packet;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            break;
        }
        pollfd waiting{socket.fd(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, int(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            reply.status = icmp_status::GeneralFailure;
            return 0;
        }
        if (ready == 0) {
            break;
        }
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got = ::recvfrom(socket.fd(), packet.data(), packet.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            reply.status = icmp_status::GeneralFailure;
            return 0;
        }
        const Clock::time_point arrivedAt = Clock::now();
        const uchar* icmp = packet.data();
        size_t size = size_t(got);
        if (kind == SocketKind::Raw) {
            // A raw socket hands over the IP header too.
            const size_t ipHeaderSize = size_t(packet[0] & 0x0F) * 4;
            if (size < ipHeaderSize) {
                continue;
            }
            icmp += ipHeaderSize;
            size -= ipHeaderSize;
        }
        if (size < size_t(IcmpHeaderSize) || icmp[0] != EchoReplyType || icmp[1] != 0) {
            continue;
        }
        if (kind == SocketKind::Raw && bigEndian16(icmp + 4) != identifier_) {
            continue;
        }
        // A late reply to an earlier echo is not this one's.
        if (bigEndian16(icmp + 6) != sequence) {
            continue;
        }
        const size_t room = size_t(qMax(0, replySize - IcmpEchoReply::HeaderSize));
        const size_t echoed = qMin(size - IcmpHeaderSize, room);
        reply.address = fromInAddr(from.sin_addr);
        reply.status = icmp_status::Success;
        reply.roundTripTime = quint32(
            std::chrono::duration_cast<std::chrono::milliseconds>(arrivedAt - sentAt).count());
        reply.data =
            QByteArray(reinterpret_cast<const char*>(icmp + IcmpHeaderSize), qsizetype(echoed));
        reply.dataSize = quint16(echoed);
        return 1;
    }
    reply.status = icmp_status::RequestTimedOut;
    return 0;
}

} // namespace vantor
