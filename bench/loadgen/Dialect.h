#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vantor::bench {

// What a received line means to the generator, whatever protocol carried it.
class ProtocolEvents {
public:
    virtual ~ProtocolEvents() = default;
    virtual void loggedIn() = 0;
    virtual void chat(std::string_view text) = 0;
    virtual void listCleared() = 0;
    virtual void listed(std::string_view nick) = 0;
    // The server has dealt with everything this client sent before its acknowledgement request.
    virtual void acknowledged() = 0;
    virtual void refused(std::string_view why) = 0;
    // Bytes the protocol itself needs sent back (a PONG, the JOIN after the welcome).
    virtual void reply(std::string_view bytes) = 0;
};

// One chat protocol as the load generator speaks it: the same scenarios drive the Vantor
// server and an IRC server.
class Dialect {
public:
    virtual ~Dialect() = default;

    virtual std::string name() const = 0;
    virtual void appendLogin(std::string& out, std::string_view nick) const = 0;
    virtual void appendChat(std::string& out, std::string_view nick,
                            std::string_view text) const = 0;
    // Whether the server relays a line to its own sender too. If it does, that copy is the
    // acknowledgement that paces a flat-out sender; if not, appendAckRequest asks for one.
    virtual bool echoesToSender() const = 0;
    virtual void appendAckRequest(std::string& out) const = 0;
    virtual void interpret(std::string_view line, ProtocolEvents& events) const = 0;
};

std::unique_ptr<Dialect> makeVantorDialect();
// Everyone meets in `channel` (with its leading '#').
std::unique_ptr<Dialect> makeIrcDialect(std::string channel);

// The nickname inside a user-list entry or an IRC names entry: moderator marks and channel
// prefixes in front and a four-character status marker behind are not part of it.
std::string_view nickOfEntry(std::string_view entry);

} // namespace vantor::bench
