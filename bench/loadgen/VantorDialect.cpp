#include "Dialect.h"

namespace vantor::bench {

namespace {

constexpr std::string_view CrLf = "\r\n";

// The first field after the command word, or the whole rest when there is no further TAB.
std::string_view firstField(std::string_view line, std::size_t wordLength) {
    std::string_view rest = line.substr(wordLength + 1);
    return rest.substr(0, rest.find('\t'));
}

class VantorDialect final : public Dialect {
public:
    std::string name() const override { return "vantor"; }

    void appendLogin(std::string& out, std::string_view nick) const override {
        out.append("Name\t").append(nick).append("\t127.0.0.1").append(CrLf);
        out.append("MOTD").append(CrLf);
    }

    void appendChat(std::string& out, std::string_view nick, std::string_view text) const override {
        out.append("Message\t").append(nick).append(": \t").append(text).append(CrLf);
    }

    bool echoesToSender() const override { return true; }
    void appendAckRequest(std::string&) const override {}

    void interpret(std::string_view line, ProtocolEvents& events) const override {
        std::string_view word = line.substr(0, line.find('\t'));
        bool hasFields = word.size() < line.size();
        if (word == "Message") {
            // Fields: the speaker label, then the text; the text is the second field.
            std::size_t tab = hasFields ? line.find('\t', word.size() + 1) : std::string_view::npos;
            if (tab == std::string_view::npos) {
                events.refused("a Message record without its text");
                return;
            }
            std::string_view text = line.substr(tab + 1);
            events.chat(text.substr(0, text.find('\t')));
        } else if (word == "Users") {
            if (hasFields) {
                events.listed(firstField(line, word.size()));
            }
        } else if (word == "Userscl") {
            events.listCleared();
        } else if (word == "MOTD") {
            events.loggedIn();
        } else if (word == "BAD" || word == "DOUBLE" || word == "banned") {
            events.refused(word);
        }
    }
};

} // namespace

std::unique_ptr<Dialect> makeVantorDialect() {
    return std::make_unique<VantorDialect>();
}

std::string_view nickOfEntry(std::string_view entry) {
    // The moderator mark is the Latin-1 byte 0xA5; IRC puts channel status symbols there.
    while (!entry.empty() &&
           (static_cast<unsigned char>(entry.front()) == 0xA5 ||
            std::string_view("@+%&~").find(entry.front()) != std::string_view::npos)) {
        entry.remove_prefix(1);
    }
    for (std::string_view marker : {"[IG]", "[CS]", "[AW]"}) {
        if (entry.ends_with(marker)) {
            entry.remove_suffix(marker.size());
            break;
        }
    }
    return entry;
}

} // namespace vantor::bench
