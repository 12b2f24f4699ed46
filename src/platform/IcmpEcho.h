#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vantor {

// The outcome codes of an echo, by the classic IP status numbers, so a caller can hand a
// failure on as a negative result the way it always has.
namespace icmp_status {
inline constexpr quint32 Success = 0;
inline constexpr quint32 DestinationNetUnreachable = 11002;
inline constexpr quint32 DestinationHostUnreachable = 11003;
inline constexpr quint32 RequestTimedOut = 11010;
inline constexpr quint32 BadDestination = 11018;
inline constexpr quint32 GeneralFailure = 11050;
} // namespace icmp_status

// One echo reply as the classic reply structure lays it out. Addresses hold the first number
// of the dotted form in their low byte.
struct IcmpEchoReply {
    // The fixed part of the structure, ahead of the echoed data.
    static constexpr int HeaderSize = 28;

    quint32 address = 0;
    quint32 status = icmp_status::Success;
    quint32 roundTripTime = 0; // milliseconds
    quint16 dataSize = 0;
    QByteArray data; // what came back, at most the room the caller gave
};

// Sends ICMP echo requests. Each call opens its own socket and closes it before returning,
// so nothing lasts from one echo to the next.
class IcmpEcho {
public:
    virtual ~IcmpEcho() = default;

    // Sends one echo request carrying requestData to destination and waits for the first
    // reply to it, or for timeoutMs. Returns the number of replies (0 or 1). The reply record
    // is written afresh: on a reply its status is Success with the round trip and at most
    // replySize - HeaderSize bytes of echoed data; without one the status says why and the
    // round trip is 0. Destination 0 is no address: nothing is sent and the status is
    // BadDestination.
    virtual int sendEcho(quint32 destination, const QByteArray& requestData, IcmpEchoReply& reply,
                         int replySize, int timeoutMs) = 0;
};

} // namespace vantor
