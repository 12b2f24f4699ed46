#include "chat/Dispatcher.h"

#include "chat/Client.h"
#include "chat/records/RecordWords.h"

#include <iterator>

namespace vantor {

namespace {

// The words in the order they are matched; exact and case-sensitive.
const Dispatcher::Entry kTable[] = {
    {nullptr, nullptr},
};

} // namespace

Dispatcher::Dispatcher(Client& client) : client_(client) {}

Dispatcher::Handler Dispatcher::find(const QString& word) const {
    for (const Entry& e : kTable) {
        if (e.word && word == QLatin1String(e.word)) {
            return e.handler;
        }
    }
    return nullptr;
}

void Dispatcher::arrival(const QList<ChatRecord>& records) {
    waiting_.push_back(records);
    if (dispatching_) {
        return;
    }
    dispatching_ = true;
    while (!waiting_.empty() && !client_.ended()) {
        QList<ChatRecord> batch = std::move(waiting_.front());
        waiting_.pop_front();
        dispatchBatch(batch);
    }
    waiting_.clear();
    dispatching_ = false;
}

void Dispatcher::dispatchBatch(const QList<ChatRecord>& records) {
    for (const ChatRecord& record : records) {
        if (client_.ended()) {
            return;
        }
        try {
            if (record.word.isEmpty()) {
                // An empty line has no command word: it fails like a record without a field.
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

} // namespace vantor
