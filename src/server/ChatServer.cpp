#include "server/ChatServer.h"

#include "protocol/RecordWords.h"
#include "server/Connection.h"
#include "server/LineFields.h"
#include "server/ServerRecords.h"
#include "server/Transport.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace vantor::server {

namespace {

constexpr int ListenBacklog = 1024;

// IPv4 peers reached through a dual-stack socket show as "::ffff:a.b.c.d"; bans and reports
// use the plain dotted form the clients know.
QString plainAddress(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

QHostAddress peerAddress(int fd) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        return {};
    }
    return QHostAddress(reinterpret_cast<const sockaddr*>(&peer));
}

} // namespace

ChatServer::ChatServer(ServerData& data, ServerLimits limits, QObject* parent)
    : QObject(parent), data_(data), limits_(limits), log_(standardErrorLog()),
      lastListFlushMs_(-qint64(limits.listWindowMs)),
      // Two workers bound the CPU that password guessing can take, however many try.
      checkQueue_({limits.maxPendingChecks, 2, limits.passwordRetryDelayMs,
                   limits.passwordRetryDelayCapMs}),
      checkWork_(this) {
    clock_.start();
    transport_ = std::make_unique<Transport>(
        limits_.ioThreads, limits_.maxUnreadInput,
        [this](std::vector<IoEvent>& events) { onTransportEvents(events); });
    checkTimer_.setSingleShot(true);
    connect(&checkTimer_, &QTimer::timeout, this, &ChatServer::runDueAccountChecks);
    passTimer_.setSingleShot(true);
    passTimer_.setInterval(0);
    connect(&passTimer_, &QTimer::timeout, this, &ChatServer::endOfPass);
    listTimer_.setSingleShot(true);
    connect(&listTimer_, &QTimer::timeout, this, &ChatServer::flushList);
    server_.onAccept([this](qintptr descriptor) { accept(descriptor); });
    acceptRetry_.setSingleShot(true);
    connect(&acceptRetry_, &QTimer::timeout, &server_, &QTcpServer::resumeAccepting);
    connect(&server_, &QTcpServer::acceptError, this, &ChatServer::onAcceptError);
}

ChatServer::~ChatServer() {
    // Account checks still waiting are abandoned with the queue; derivations still running
    // are not waited for (their results are thrown away).
    server_.close();
    // The loops close the sockets as they go, and take their links with them.
    connections_.clear();
    transport_.reset();
}

int ChatServer::ioThreads() const {
    return transport_->ioThreads();
}

bool ChatServer::listen(const QHostAddress& address, quint16 port, QString* error) {
    server_.setListenBacklogSize(ListenBacklog);
    if (!server_.listen(address, port)) {
        if (error) {
            *error = server_.errorString();
        }
        return false;
    }
    log(QStringLiteral("listening on %1 port %2")
            .arg(address.toString())
            .arg(server_.serverPort()));
    return true;
}

void ChatServer::log(const QString& line) const {
    if (log_) {
        log_(line);
    }
}

Connection* ChatServer::connectionById(quint64 id) const {
    const auto it = connections_.find(id);
    return it == connections_.end() ? nullptr : it->second.get();
}

// ---- input ----

void ChatServer::onAcceptError() {
    // The listening socket has paused itself; without a resume it would refuse everyone from
    // now on. One log line for a spell of failures with no connection taken in between.
    if (!acceptFailing_) {
        acceptFailing_ = true;
        log(QStringLiteral("cannot accept a connection: %1; trying again every %2 ms")
                .arg(server_.errorString())
                .arg(limits_.acceptRetryMs));
    }
    acceptRetry_.start(limits_.acceptRetryMs);
}

void ChatServer::accept(qintptr descriptor) {
    acceptFailing_ = false;
    const int fd = int(descriptor);
    const QString address = plainAddress(peerAddress(fd));
    int& fromAddress = perAddress_[address];
    if (limits_.maxPerAddress > 0 && fromAddress >= limits_.maxPerAddress) {
        log(QStringLiteral("refused a connection from %1: %2 are open from there")
                .arg(address)
                .arg(fromAddress));
        const linger hard{1, 0}; // a reset, as an abort
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(fd);
        return;
    }
    ++fromAddress;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const quint64 id = nextId_++;
    IoLink* link = transport_->open(id, fd);
    auto owned = std::make_unique<Connection>(id, link, address, limits_.floodLimit,
                                              clock_.elapsed(), limits_.maxLine);
    Connection* c = owned.get();
    c->loop = link->loop;
    connections_.emplace(id, std::move(owned));
    QTimer::singleShot(limits_.loginTimeoutMs, this, [this, id] {
        Connection* late = connectionById(id);
        if (late && !late->loggedIn && !late->closing) {
            drop(*late, QStringLiteral("did not log in within %1 ms").arg(limits_.loginTimeoutMs));
        }
    });
    log(QStringLiteral("connection %1").arg(c->describe()));
    schedulePass(); // hands the socket to its loop
}

void ChatServer::onTransportEvents(std::vector<IoEvent>& events) {
    for (IoEvent& event : events) {
        Connection* c = connectionById(event.id);
        if (!c) {
            continue;
        }
        if (event.kind == IoEvent::Kind::Closed) {
            onDisconnected(c);
        } else {
            onInput(*c, event.bytes);
        }
    }
    endOfPass();
}

void ChatServer::onInput(Connection& c, const QByteArray& bytes) {
    transport_->taken(c.link, bytes.size());
    if (c.gone || c.closing) {
        return;
    }
    c.flood.refill(clock_.elapsed());
    auto sink = [this, &c](QByteArrayView line) {
        if (c.closing) {
            return;
        }
        if (c.reader.overflows() > 0) {
            drop(c, QStringLiteral("sent a line longer than %1 bytes").arg(limits_.maxLine));
            return;
        }
        if (!c.flood.take()) {
            drop(c, QStringLiteral("sent more than %1 records a second").arg(limits_.floodLimit));
            return;
        }
        handleLine(c, line);
    };
    c.reader.feed(QByteArrayView(bytes), sink);
    if (!c.closing && c.reader.overflows() > 0) {
        drop(c, QStringLiteral("sent a line longer than %1 bytes").arg(limits_.maxLine));
    }
}

void ChatServer::onDisconnected(Connection* c) {
    if (c->gone) {
        return;
    }
    c->gone = true;
    log(QStringLiteral("closed %1").arg(c->describe()));
    retire(*c);
    graveyard_.append(c);
    schedulePass();
}

void ChatServer::handleLine(Connection& c, QByteArrayView line) {
    if (line.isEmpty()) {
        return;
    }
    const LineFields fields(line);
    const Route* route = findRoute(fields.word());
    if (!route) {
        return;
    }
    if (route->access != Access::Anyone && !c.loggedIn) {
        return;
    }
    if (route->access == Access::Moderator && !c.isModerator()) {
        log(QStringLiteral("ignored %1 from %2: not a moderator")
                .arg(QString::fromLatin1(fields.word()), c.describe()));
        return;
    }
    if (fields.count() < route->minFields) {
        return;
    }
    (this->*route->handler)(c, fields);
}

// ---- output ----

void ChatServer::send(Connection& c, QByteArrayView bytes) {
    if (!c.closing && !c.overOutputLimit && !bytes.isEmpty()) {
        send(c, arena_.append(bytes));
    }
}

void ChatServer::send(Connection& c, const OutputSlice& slice) {
    if (c.closing || c.overOutputLimit) {
        return;
    }
    if (!c.queuedForFlush) {
        c.queuedForFlush = true;
        dirty_.append(&c);
        schedulePass();
    }
    if (passBlocks_.empty() || passBlocks_.back() != slice.block) {
        passBlocks_.push_back(slice.block);
    }
    appendRun(c.pending, slice.run());
    c.pendingBytes += qint64(slice.size());
    // What its loop has still to write counts too: the bound is on all it holds for one
    // reader, in bytes of the shared blocks it keeps. The loop's count is read again only
    // near the bound (it only shrinks meanwhile): a read for every record sent would cost
    // more than the rest of the fan-out, as the loops keep changing it.
    if (c.handedBytes - c.writtenSeen + c.pendingBytes > limits_.maxOutput) {
        c.writtenSeen = c.link->written.load(std::memory_order_relaxed);
        if (c.handedBytes - c.writtenSeen + c.pendingBytes > limits_.maxOutput) {
            // Dropped at the end of the pass: this may run inside a loop over the users.
            c.overOutputLimit = true;
            overLimit_.append(&c);
        }
    }
}

void ChatServer::broadcast(QByteArrayView bytes, const Connection* except) {
    const OutputSlice slice = arena_.append(bytes);
    for (Connection* member : users_.members()) {
        if (member != except) {
            send(*member, slice);
        }
    }
}

void ChatServer::schedulePass() {
    if (!passTimer_.isActive()) {
        passTimer_.start();
    }
}

void ChatServer::endOfPass() {
    const QList<Connection*> slow = std::exchange(overLimit_, {});
    for (Connection* c : slow) {
        drop(*c, QStringLiteral("does not read what it is sent"));
    }
    flushOutput();
    const QList<Connection*> dead = std::exchange(graveyard_, {});
    for (Connection* c : dead) {
        dirty_.removeAll(c);
        overLimit_.removeAll(c);
        transport_->forget(c->link);
        if (--perAddress_[c->address] <= 0) {
            perAddress_.remove(c->address);
        }
        connections_.erase(c->id);
    }
    // One hand-over per loop and pass, the forgotten links after their last writes.
    transport_->flush();
    passBlocks_.clear(); // the loops keep what they were handed
    if (!dirty_.isEmpty() || !overLimit_.isEmpty() || !graveyard_.isEmpty()) {
        schedulePass();
    }
}

void ChatServer::flushOutput() {
    const QList<Connection*> batch = std::exchange(dirty_, {});
    for (Connection* c : batch) {
        c->queuedForFlush = false;
        if (c->gone || c->aborted) {
            c->pending.clear();
            c->pendingBytes = 0;
            continue;
        }
        if (c->pendingBytes > 0) {
            c->handedBytes += c->pendingBytes;
            for (const BlockRun& run : c->pending) {
                transport_->write(c->link, c->loop, run);
            }
            c->pending.clear();
            c->pendingBytes = 0;
        }
        if (c->closing && !c->closeRequested) {
            c->closeRequested = true;
            transport_->closeAfterWrite(c->link, limits_.closeGraceMs);
        }
    }
}

// ---- life of a connection ----

void ChatServer::drop(Connection& c, const QString& why) {
    if (c.aborted || c.gone) {
        return;
    }
    log(QStringLiteral("dropped %1: %2").arg(c.describe(), why));
    c.closing = true;
    c.aborted = true;
    c.pending.clear();
    c.pendingBytes = 0;
    retire(c);
    // Its loop reports the close, and the object lives until then.
    transport_->abort(c.link);
    schedulePass();
}

void ChatServer::closeAfterWrite(Connection& c) {
    if (c.closing) {
        return;
    }
    c.closing = true;
    retire(c);
    if (!c.queuedForFlush) {
        c.queuedForFlush = true;
        dirty_.append(&c);
    }
    schedulePass();
}

void ChatServer::refuse(Connection& c, const char* word, const QString& why) {
    send(c, encodeRecord(word));
    log(QStringLiteral("refused %1: %2").arg(c.describe(), why));
    closeAfterWrite(c);
}

void ChatServer::retire(Connection& c) {
    if (c.retired) {
        return;
    }
    c.retired = true;
    questions_.forget(c.id);
    invitations_.forget(c.id);
    forgetAccountCheck(c);
    if (!c.loggedIn) {
        return;
    }
    users_.remove(c.nick, &c);
    log(QStringLiteral("left: %1").arg(c.describe()));
    // Only a user who went without a word (a lost connection, a kill) needs the server's line.
    if (!c.sentLeaveNotice) {
        broadcast(statusLine(LeaveColour, c.nickBytes + " has left Vantor"));
    }
    listChanged();
}

// ---- the user list ----

void ChatServer::listChanged() {
    ++listVersion_;
    if (!listTimer_.isActive()) {
        const qint64 due = lastListFlushMs_ + limits_.listWindowMs - clock_.elapsed();
        listTimer_.start(int(std::max<qint64>(0, due)));
    }
}

const OutputSlice& ChatServer::listSlice() {
    if (listBytesVersion_ != listVersion_) {
        listBytes_.resize(0);
        appendRecord(listBytes_, word::Userscl);
        for (const Connection* member : users_.members()) {
            appendRecord(listBytes_, word::Users, {member->entry});
        }
        listSlice_ = arena_.append(listBytes_);
        listBytesVersion_ = listVersion_;
    }
    return listSlice_;
}

void ChatServer::sendList(Connection& c) {
    send(c, listSlice());
    c.listSeen = listVersion_;
    c.wantsList = true;
}

void ChatServer::flushList() {
    lastListFlushMs_ = clock_.elapsed();
    for (Connection* member : users_.members()) {
        // Whoever was sent the current list with the message of the day has it already.
        if (member->wantsList && member->listSeen != listVersion_) {
            sendList(*member);
        }
    }
}

} // namespace vantor::server
