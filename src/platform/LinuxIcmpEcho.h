#pragma once

#include "platform/IcmpEcho.h"

namespace vantor {

// ICMP echo on Linux. An unprivileged ICMP datagram socket is used where the system allows
// it (the user's group within net.ipv4.ping_group_range); otherwise a raw socket, which needs
// CAP_NET_RAW. Where neither opens, every echo fails with GeneralFailure.
class LinuxIcmpEcho : public IcmpEcho {
public:
    // Which socket kinds an echo may try, in this order.
    enum class Sockets { DatagramThenRaw, DatagramOnly, RawOnly };
    enum class SocketKind { None, Datagram, Raw };

    explicit LinuxIcmpEcho(Sockets tried = Sockets::DatagramThenRaw);

    int sendEcho(quint32 destination, const QByteArray& requestData, IcmpEchoReply& reply,
                 int replySize, int timeoutMs) override;

    // The socket the last echo went through; None when none could be opened (or none was
    // needed, as for destination 0).
    SocketKind lastSocketKind() const { return lastKind_; }

private:
    int openSocket(SocketKind& kind) const;

    Sockets tried_;
    SocketKind lastKind_ = SocketKind::None;
    // A raw socket sees every ICMP packet of the machine, its own requests on loopback
    // included: replies count only with this identifier and the sequence number last sent.
    quint16 identifier_;
    quint16 sequence_ = 0;
};

} // namespace vantor
