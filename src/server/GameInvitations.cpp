#include "server/GameInvitations.h"

namespace vantor::server {

GameInvitations::GameInvitations(qint64 lifetimeMs) : lifetimeMs_(lifetimeMs) {}

void GameInvitations::invite(quint64 host, const QList<quint64>& players, qint64 nowMs) {
    if (players.isEmpty()) {
        byHost_.remove(host);
    } else {
        byHost_.insert(host, {players, nowMs});
    }
}

bool GameInvitations::isInvited(quint64 host, quint64 player, qint64 nowMs) {
    const auto it = byHost_.find(host);
    if (it == byHost_.end()) {
        return false;
    }
    if (nowMs - it->sentAtMs >= lifetimeMs_) {
        byHost_.erase(it);
        return false;
    }
    return it->players.contains(player);
}

void GameInvitations::forget(quint64 user) {
    byHost_.remove(user);
    for (auto it = byHost_.begin(); it != byHost_.end();) {
        it->players.removeAll(user);
        it = it->players.isEmpty() ? byHost_.erase(it) : std::next(it);
    }
}

} // namespace vantor::server
