#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

// The bytes of the records the server sends. Everything is built from byte views so that a
// relayed field goes out exactly as it came in, without a round trip through QString.
namespace vantor::server {

// A status-line colour as the client reads it: decimal, red in the lowest byte.
constexpr int statusColour(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}
inline constexpr int ActionColour = statusColour(128, 0, 128);
inline constexpr int LeaveColour = statusColour(128, 128, 128);
inline constexpr int GrantColour = statusColour(0, 128, 0);
inline constexpr int RefusalColour = statusColour(192, 0, 0);
inline constexpr int AddressColour = statusColour(0, 0, 192);

// Appends word, each field after a TAB, then CR LF.
void appendRecord(QByteArray& out, QByteArrayView word,
                  std::initializer_list<QByteArrayView> fields = {});

QByteArray encodeRecord(QByteArrayView word, std::initializer_list<QByteArrayView> fields = {});

// "STATUSTEXT" with a colour and a line of text.
QByteArray statusLine(int colour, QByteArrayView text);

} // namespace vantor::server
