#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

namespace vantor::server {

// What a query asks of its target; each reply word answers exactly one of these.
enum class QuestionKind { Ping, Profile, JoinAddress, FileAddress };

// The queries the server has relayed and not yet seen answered. A reply is delivered only
// when it answers one of them: otherwise any user could push a ping result, a profile or an
// address into someone's client that never asked for it. Users are connection ids, which are
// never reused, so a question cannot outlive its asker under a recycled nickname.
//
// Memory is bounded: each asker keeps its newest questions only, and a question is gone once
// answered, expired, or when either user leaves.
class OpenQuestions {
public:
    static constexpr qint64 DefaultLifetimeMs = 60 * 1000;
    static constexpr int DefaultPerAsker = 32;

    explicit OpenQuestions(qint64 lifetimeMs = DefaultLifetimeMs, int perAsker = DefaultPerAsker);

    // Opens one question; the asker's oldest goes when it has too many open.
    void ask(quint64 asker, quint64 target, QuestionKind kind, qint64 nowMs);

    // True when the target's reply answers an open question of the asker, which it closes:
    // one reply per question.
    bool answer(quint64 asker, quint64 target, QuestionKind kind, qint64 nowMs);

    // Drops every question the user asked or was asked.
    void forget(quint64 user);

    qsizetype size() const;

private:
    struct Question {
        quint64 target;
        QuestionKind kind;
        qint64 askedAtMs;
    };
    void dropExpired(QList<Question>& open, qint64 nowMs) const;

    const qint64 lifetimeMs_;
    const int perAsker_;
    QHash<quint64, QList<Question>> byAsker_; // oldest first; no empty lists
};

} // namespace vantor::server
