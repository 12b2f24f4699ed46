#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

namespace vantor::server {

// The players each host last invited to a game. An answer to an invitation, and the host's
// start, pass only between a host and a player it invited: otherwise any user could start
// someone's game launch or fake an acceptance. Users are connection ids, never reused.
//
// One invitation per host, replaced by its next one, gone when the host leaves or after a
// while; a leaving player is taken off every invitation.
class GameInvitations {
public:
    static constexpr qint64 DefaultLifetimeMs = 10 * 60 * 1000;

    explicit GameInvitations(qint64 lifetimeMs = DefaultLifetimeMs);

    // Replaces the host's invitation; no players withdraws it.
    void invite(quint64 host, const QList<quint64>& players, qint64 nowMs);

    bool isInvited(quint64 host, quint64 player, qint64 nowMs);

    // Withdraws the user's own invitation and takes the user off everyone else's.
    void forget(quint64 user);

    qsizetype size() const { return byHost_.size(); }

private:
    struct Invitation {
        QList<quint64> players;
        qint64 sentAtMs;
    };

    const qint64 lifetimeMs_;
    QHash<quint64, Invitation> byHost_;
};

} // namespace vantor::server
