#include "server/OpenQuestions.h"

namespace vantor::server {

OpenQuestions::OpenQuestions(qint64 lifetimeMs, int perAsker)
    : lifetimeMs_(lifetimeMs), perAsker_(perAsker) {}

void OpenQuestions::dropExpired(QList<Question>& open, qint64 nowMs) const {
    // Oldest first, so the expired ones are a prefix.
    qsizetype n = 0;
    while (n < open.size() && nowMs - open[n].askedAtMs >= lifetimeMs_) {
        ++n;
    }
    open.remove(0, n);
}

void OpenQuestions::ask(quint64 asker, quint64 target, QuestionKind kind, qint64 nowMs) {
    QList<Question>& open = byAsker_[asker];
    dropExpired(open, nowMs);
    if (open.size() >= perAsker_) {
        open.remove(0, open.size() - perAsker_ + 1);
    }
    open.append({target, kind, nowMs});
}

bool OpenQuestions::answer(quint64 asker, quint64 target, QuestionKind kind, qint64 nowMs) {
    const auto it = byAsker_.find(asker);
    if (it == byAsker_.end()) {
        return false;
    }
    QList<Question>& open = it.value();
    dropExpired(open, nowMs);
    bool found = false;
    for (qsizetype n = 0; n < open.size(); ++n) {
        if (open[n].target == target && open[n].kind == kind) {
            open.removeAt(n);
            found = true;
            break;
        }
    }
    if (open.isEmpty()) {
        byAsker_.erase(it);
    }
    return found;
}

void OpenQuestions::forget(quint64 user) {
    byAsker_.remove(user);
    for (auto it = byAsker_.begin(); it != byAsker_.end();) {
        it.value().removeIf([user](const Question& q) { return q.target == user; });
        it = it.value().isEmpty() ? byAsker_.erase(it) : std::next(it);
    }
}

qsizetype OpenQuestions::size() const {
    qsizetype n = 0;
    for (const QList<Question>& open : byAsker_) {
        n += open.size();
    }
    return n;
}

} // namespace vantor::server
