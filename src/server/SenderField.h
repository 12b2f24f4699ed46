#pragma once

#include <QByteArrayView>

namespace vantor::server {

// A sender field names the connection's own user when it is the nickname exactly, after at
// most as many moderator marks as the user was granted and before the user's current
// marker (both optional): that is how the client spells its own name once marks were added.
bool namesOwnUser(QByteArrayView field, QByteArrayView nick, int grants, QByteArrayView marker);

// The field itself when it names the own user, otherwise the plain nickname, so that no
// client can speak, ask or answer in somebody else's name.
QByteArrayView ownSenderField(QByteArrayView field, QByteArrayView nick, int grants,
                              QByteArrayView marker);

} // namespace vantor::server
