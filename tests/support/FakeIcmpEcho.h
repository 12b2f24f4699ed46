#pragma once

#include "platform/IcmpEcho.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Records every echo instead of sending it. It answers each with the round trip the test
// sets, or, with answers off, with no reply and the status the test sets.
class FakeIcmpEcho : public vantor::IcmpEcho {
public:
    struct Echo {
        quint32 destination = 0;
        QByteArray requestData;
        int replySize = 0;
        int timeoutMs = 0;
    };

    std::vector<Echo> echoes;
    bool answers = true;
    quint32 roundTripTime = 0;
    quint32 failureStatus = vantor::icmp_status::RequestTimedOut;

    int sendEcho(quint32 destination, const QByteArray& requestData, vantor::IcmpEchoReply& reply,
                 int replySize, int timeoutMs) override {
        echoes.push_back({destination, requestData, replySize, timeoutMs});
        reply = vantor::IcmpEchoReply{};
        if (!answers) {
            reply.status = failureStatus;
            return 0;
        }
        reply.address = destination;
        reply.roundTripTime = roundTripTime;
        reply.data = requestData;
        reply.dataSize = quint16(requestData.size());
        return 1;
    }

    // The destinations so far as dotted text, first number first.
    QStringList destinations() const {
        QStringList out;
        for (const Echo& e : echoes) {
            out.append(QStringLiteral("%1.%2.%3.%4")
                           .arg(e.destination & 0xFF)
                           .arg(e.destination >> 8 & 0xFF)
                           .arg(e.destination >> 16 & 0xFF)
                           .arg(e.destination >> 24 & 0xFF));
        }
        return out;
    }
};
