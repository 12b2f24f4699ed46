#pragma once

#include "chat/records/ChatRecord.h"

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
// one, in order, never interleaved with it.
class Dispatcher {
public:
    explicit Dispatcher(Client& client);

    void arrival(const QList<ChatRecord>& records);

    using Handler = void (Dispatcher::*)(const ChatRecord&);
    struct Entry {
        const char* word;
        Handler handler;
    };

private:
    void dispatchBatch(const QList<ChatRecord>& records);
    Handler find(const QString& word) const;

    Client& client_;
    bool dispatching_ = false;
    std::deque<QList<ChatRecord>> waiting_;
};

} // namespace vantor
