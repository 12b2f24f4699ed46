#include "Dialect.h"

#include <array>

namespace vantor::bench {

namespace {

constexpr std::string_view CrLf = "\r\n";

// One IRC message taken apart: ":prefix COMMAND param param :trailing".
struct IrcMessage {
    std::string_view prefix;
    std::string_view command;
    std::array<std::string_view, 8> params{};
    std::size_t paramCount = 0;

    std::string_view param(std::size_t i) const { return i < paramCount ? params[i] : ""; }
    std::string_view last() const { return paramCount ? params[paramCount - 1] : ""; }
    std::string_view prefixNick() const { return prefix.substr(0, prefix.find('!')); }
};

std::string_view takeWord(std::string_view& rest) {
    std::size_t blank = rest.find(' ');
    std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    return word;
}

IrcMessage parse(std::string_view line) {
    IrcMessage m;
    if (line.starts_with(':')) {
        line.remove_prefix(1);
        m.prefix = takeWord(line);
    }
    m.command = takeWord(line);
    while (!line.empty() && m.paramCount < m.params.size()) {
        if (line.front() == ':') {
            m.params[m.paramCount++] = line.substr(1);
            break;
        }
        m.params[m.paramCount++] = takeWord(line);
    }
    return m;
}

class IrcDialect final : public Dialect {
public:
    explicit IrcDialect(std::string channel) : channel_(std::move(channel)) {}

    std::string name() const override { return "irc"; }

    void appendLogin(std::string& out, std::string_view nick) const override {
        out.append("NICK ").append(nick).append(CrLf);
        out.append("USER ").append(nick).append(" 0 * :load generator").append(CrLf);
    }

    void appendChat(std::string& out, std::string_view, std::string_view text) const override {
        out.append("PRIVMSG ").append(channel_).append(" :").append(text).append(CrLf);
    }

    bool echoesToSender() const override { return false; }

    // An IRC server answers a client's commands in order, so its PONG follows the relay of
    // every line sent before the PING.
    void appendAckRequest(std::string& out) const override { out.append("PING :ack").append(CrLf); }

    void interpret(std::string_view line, ProtocolEvents& events) const override {
        IrcMessage m = parse(line);
        if (m.command == "PRIVMSG") {
            if (m.param(0) == channel_) {
                events.chat(m.last());
            }
        } else if (m.command == "PONG") {
            if (m.last() == "ack") {
                events.acknowledged();
            }
        } else if (m.command == "PING") {
            std::string pong = "PONG :";
            pong.append(m.last()).append(CrLf);
            events.reply(pong);
        } else if (m.command == "001") {
            std::string join = "JOIN ";
            join.append(channel_).append(CrLf);
            events.reply(join);
        } else if (m.command == "JOIN") {
            if (m.param(0) == channel_) {
                events.listed(m.prefixNick());
            }
        } else if (m.command == "353") {
            // RPL_NAMREPLY: me, channel type, channel, then the blank-separated names.
            if (m.param(2) == channel_) {
                std::string_view names = m.last();
                while (!names.empty()) {
                    std::string_view entry = takeWord(names);
                    if (!entry.empty()) {
                        events.listed(nickOfEntry(entry));
                    }
                }
            }
        } else if (m.command == "366") {
            if (m.param(1) == channel_) {
                events.loggedIn();
            }
        } else if (m.command == "ERROR") {
            events.refused(line);
        } else if (m.command.size() == 3 && (m.command[0] == '4' || m.command[0] == '5') &&
                   m.command != "422") {
            // Every error numeric but "no MOTD" means a command of ours was turned down.
            events.refused(line);
        }
    }

private:
    std::string channel_;
};

} // namespace

std::unique_ptr<Dialect> makeIrcDialect(std::string channel) {
    return std::make_unique<IrcDialect>(std::move(channel));
}

} // namespace vantor::bench
