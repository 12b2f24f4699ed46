#include "chat/Dispatcher.h"

#include "chat/ChatConnection.h"
#include "client/Client.h"
#include "protocol/RecordWords.h"

namespace vantor {

// Matched exactly and case-sensitively, first match wins; a word not here is ignored.
// "IPFILE" is deliberately absent: it names a window nothing ever opens.
const Dispatcher::Entry Dispatcher::kTable[] = {
    {word::BANUSER, &Dispatcher::onBanNotice},
    {word::STATUSTEXT, &Dispatcher::onStatusLine},
    {word::BAD, &Dispatcher::onReservedName},
    {word::banned, &Dispatcher::onBannedNotice},
    {word::MSGBOX, &Dispatcher::onMessageBox},
    {word::XCEPT, &Dispatcher::onInviteAccept},
    {word::Announce, &Dispatcher::onAnnounce},
    {word::Message, &Dispatcher::onChatLine},
    {word::Kicked, &Dispatcher::onKicked},
    {word::Kicker, &Dispatcher::onKickFormOpen},
    {word::DOUBLE, &Dispatcher::onNameTaken},
    {word::Users, &Dispatcher::onUserListEntry},
    {word::Userscl, &Dispatcher::onUserListClear},
    {word::MOTD, &Dispatcher::onMotd},
    {word::PM, &Dispatcher::onPrivateMessage},
    {word::GAME, &Dispatcher::onGameInvite},
    {word::START, &Dispatcher::onGameStart},
    {word::GETPROFILE, &Dispatcher::onProfileQuery},
    {word::GETPROFILE2, &Dispatcher::onProfileQuery2},
    {word::DECLINE, &Dispatcher::onInviteDecline},
    {word::PROFILE, &Dispatcher::onProfileDelivery},
    {word::getip, &Dispatcher::onAddressQuery},
    {word::BANIP, &Dispatcher::onBanAddressQuery},
    {word::PING, &Dispatcher::onPingQuery},
    {word::THEPING, &Dispatcher::onPingResult},
    {word::GETUSERIP, &Dispatcher::onJoinAddressQuery},
    {word::OKUSERIP, &Dispatcher::onJoinAddressResult},
    {word::GETIPFT, &Dispatcher::onFileAddressQuery},
    {word::RETURNFT, &Dispatcher::onFileAddressResult},
    {word::PLAYSOUND, &Dispatcher::onPlaySound},
};

Dispatcher::Dispatcher(Client& client) : client_(client) {}

Dispatcher::Handler Dispatcher::find(const QString& word) const {
    for (const Entry& e : kTable) {
        if (word == QLatin1String(e.word)) {
            return e.handler;
        }
    }
    return nullptr;
}

namespace {

qsizetype bytesOf(const QList<ChatRecord>& records) {
    qsizetype bytes = 0;
    for (const ChatRecord& r : records) {
        bytes += r.wireSize();
    }
    return bytes;
}

} // namespace

void Dispatcher::arrival(const QList<ChatRecord>& records) {
    waiting_.push_back({records, bytesOf(records)});
    waitingBytes_ += waiting_.back().bytes;
    if (dispatching_) {
        if (!holding_ && waitingBytes_ > MaxQueuedBytes) {
            holding_ = true;
            client_.state().chatConnection().holdArrivals(true);
        }
        return;
    }
    dispatching_ = true;
    while (!waiting_.empty() && !client_.ended()) {
        Waiting batch = std::move(waiting_.front());
        waiting_.pop_front();
        waitingBytes_ -= batch.bytes;
        dispatchBatch(batch.records);
    }
    waiting_.clear();
    waitingBytes_ = 0;
    dispatching_ = false;
    if (holding_) {
        // What came meanwhile may arrive at once, and is then dispatched from here.
        holding_ = false;
        client_.state().chatConnection().holdArrivals(false);
    }
}

void Dispatcher::dispatchBatch(const QList<ChatRecord>& records) {
    for (const ChatRecord& record : records) {
        if (client_.ended()) {
            return;
        }
        try {
            if (record.word.isEmpty() && record.fields.isEmpty()) {
                // An empty line has no command word at all: it fails like a record without
                // a field. A line that merely starts with a TAB has an empty word, which
                // matches nothing.
                throw MissingField(record.word, 0);
            }
            if (Handler h = find(record.word)) {
                (this->*h)(record);
            }
        } catch (const MissingField&) {
            return;
        } catch (const HandlerFailure&) {
            return;
        }
    }
}

void Dispatcher::box(const QString& text, int style, const QString& title) {
    client_.msgBox(text, style, title);
    if (client_.ended()) {
        throw HandlerFailure("the program ended while a box was open");
    }
}

void Dispatcher::reply(const ChatRecord& record) {
    if (!client_.state().chatConnection().send(record)) {
        throw HandlerFailure("reply refused: the chat connection is closed");
    }
}

} // namespace vantor
