#pragma once

#include "protocol/ChatRecord.h"

#include <QList>

#include <deque>

namespace vantor {

class Client;

// Thrown by a handler step that fails (a reply on a closed connection, a file that cannot
// be read); like a missing field it ends the rest of the arrival.
class HandlerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Acts on every record the chat server sends. Records of one arrival are handled in order;
// a failing record ends the rest of its arrival. A message box opened by a handler runs a
// nested event loop: arrivals meanwhile wait in a queue and are handled after the running
// one, in order, never interleaved with it. Past MaxQueuedBytes of waiting records the
// connection is held until the queue is worked off, so a box left open in a busy room
// loses nothing and holds a bounded amount.
class Dispatcher {
public:
    static constexpr qsizetype MaxQueuedBytes = 1024 * 1024;

    explicit Dispatcher(Client& client);

    void arrival(const QList<ChatRecord>& records);

private:
    using Handler = void (Dispatcher::*)(const ChatRecord&);
    struct Entry {
        const char* word;
        Handler handler;
    };
    // The words in the order they are matched (Dispatcher.cpp).
    static const Entry kTable[];

    // Refusal and removal (DispatchRefusals.cpp).
    void onBanNotice(const ChatRecord& r);
    void onReservedName(const ChatRecord& r);
    void onBannedNotice(const ChatRecord& r);
    void onNameTaken(const ChatRecord& r);
    void onKicked(const ChatRecord& r);

    // Transcript lines (DispatchTranscript.cpp).
    void onStatusLine(const ChatRecord& r);
    void onAnnounce(const ChatRecord& r);
    void onChatLine(const ChatRecord& r);
    void onPrivateMessage(const ChatRecord& r);

    // Boxes, windows, the user list and sounds (DispatchWindows.cpp).
    void onMessageBox(const ChatRecord& r);
    void onKickFormOpen(const ChatRecord& r);
    void onUserListEntry(const ChatRecord& r);
    void onUserListClear(const ChatRecord& r);
    void onMotd(const ChatRecord& r);
    void onProfileDelivery(const ChatRecord& r);
    void onPingResult(const ChatRecord& r);
    void onPlaySound(const ChatRecord& r);

    // Words the game and file-transfer windows act on (DispatchWindows.cpp).
    void onInviteAccept(const ChatRecord& r);
    void onGameInvite(const ChatRecord& r);
    void onGameStart(const ChatRecord& r);
    void onInviteDecline(const ChatRecord& r);
    void onJoinAddressResult(const ChatRecord& r);
    void onFileAddressResult(const ChatRecord& r);

    // Automatic replies (DispatchReplies.cpp).
    void onProfileQuery(const ChatRecord& r);
    void onProfileQuery2(const ChatRecord& r);
    void onAddressQuery(const ChatRecord& r);
    void onBanAddressQuery(const ChatRecord& r);
    void onPingQuery(const ChatRecord& r);
    void onJoinAddressQuery(const ChatRecord& r);
    void onFileAddressQuery(const ChatRecord& r);

    void dispatchBatch(const QList<ChatRecord>& records);
    Handler find(const QString& word) const;

    // Sends an automatic reply; a refused send fails the record.
    void reply(const ChatRecord& record);
    // A handler's message box. The user may end the program while it is open (or the
    // connection fail and end it); the handler then goes no further, like a failed step.
    void box(const QString& text, int style = 0, const QString& title = QString());
    void answerProfileQuery(const ChatRecord& query, bool second);

    Client& client_;
    bool dispatching_ = false;
    struct Waiting {
        QList<ChatRecord> records;
        qsizetype bytes = 0; // as they came on the wire
    };
    std::deque<Waiting> waiting_;
    qsizetype waitingBytes_ = 0; // of the records in waiting_, as they came on the wire
    bool holding_ = false;       // the connection is held until waiting_ is worked off
};

} // namespace vantor
