#include "Dialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantor::bench;

namespace {

// Writes down every event as text, in order.
class Recorder final : public ProtocolEvents {
public:
    std::vector<std::string> seen;
    void loggedIn() override { seen.push_back("login"); }
    void chat(std::string_view text) override { seen.push_back("chat:" + std::string(text)); }
    void listCleared() override { seen.push_back("clear"); }
    void listed(std::string_view nick) override { seen.push_back("list:" + std::string(nick)); }
    void acknowledged() override { seen.push_back("ack"); }
    void refused(std::string_view why) override { seen.push_back("refused:" + std::string(why)); }
    void reply(std::string_view bytes) override { seen.push_back("reply:" + std::string(bytes)); }
};

using Events = std::vector<std::string>;

Events interpret(const Dialect& d, std::string_view line) {
    Recorder r;
    d.interpret(line, r);
    return r.seen;
}

} // namespace

TEST(VantorDialect, ReadsTheRecordsTheServerSends) {
    auto d = makeVantorDialect();
    struct Case {
        const char* line;
        Events events;
    };
    for (const Case& c : {
             Case{"Message\tp1x3: \t3 0 99 the quick", {"chat:3 0 99 the quick"}},
             // A TAB in the text splits the record: the rest is an extra, ignored field.
             Case{"Message\tp1x3: \t3 0 99\textra", {"chat:3 0 99"}},
             Case{"Message\tp1x3: ", {"refused:a Message record without its text"}},
             Case{"MOTD\tWelcome", {"login"}},
             Case{"MOTD", {"login"}},
             Case{"Userscl", {"clear"}},
             Case{"Users\t\xA5p1x0[AW]", {"list:\xA5p1x0[AW]"}},
             Case{"DOUBLE", {"refused:DOUBLE"}},
             Case{"banned", {"refused:banned"}},
             // Words are exact and case-sensitive.
             Case{"message\tx: \t1 2 3", {}},
             Case{"Userscl2", {}},
             Case{"STATUSTEXT\t255\thello", {}},
         }) {
        EXPECT_EQ(interpret(*d, c.line), c.events) << c.line;
    }
}

TEST(VantorDialect, BuildsLoginAndChatRecords) {
    auto d = makeVantorDialect();
    std::string out;
    d->appendLogin(out, "p1x7");
    d->appendChat(out, "p1x7", "7 0 5 hi");
    EXPECT_EQ(out, "Name\tp1x7\t127.0.0.1\r\nMOTD\r\nMessage\tp1x7: \t7 0 5 hi\r\n");
    EXPECT_TRUE(d->echoesToSender());
}

TEST(NickOfEntry, StripsMarksAndMarkers) {
    EXPECT_EQ(nickOfEntry("\xA5\xA5p1x2[IG]"), "p1x2");
    EXPECT_EQ(nickOfEntry("@p1x2"), "p1x2");
    EXPECT_EQ(nickOfEntry("+p1x2[CS]"), "p1x2");
    EXPECT_EQ(nickOfEntry("p1x2"), "p1x2");
    EXPECT_EQ(nickOfEntry("[AW]"), "");
}

TEST(IrcDialect, ReadsWhatAnIrcServerSends) {
    auto d = makeIrcDialect("#p1x");
    struct Case {
        const char* line;
        Events events;
    };
    for (const Case& c : {
             Case{":p1x3!~p1x3@localhost PRIVMSG #p1x :3 0 99 hi there", {"chat:3 0 99 hi there"}},
             Case{":p1x3!~p1x3@localhost PRIVMSG #other :3 0 99", {}},
             Case{":p1x3!~p1x3@localhost PRIVMSG p1x4 :3 0 99", {}},
             Case{":irc.test 001 p1x0 :Welcome", {"reply:JOIN #p1x\r\n"}},
             Case{"PING :irc.test", {"reply:PONG :irc.test\r\n"}},
             Case{":irc.test PONG irc.test :ack", {"ack"}},
             Case{":irc.test PONG irc.test :other", {}},
             Case{":p1x5!~p1x5@localhost JOIN :#p1x", {"list:p1x5"}},
             Case{":p1x5!~p1x5@localhost JOIN #p1x", {"list:p1x5"}},
             Case{":irc.test 353 p1x1 = #p1x :@p1x0 p1x1 +p1x2",
                  {"list:p1x0", "list:p1x1", "list:p1x2"}},
             Case{":irc.test 366 p1x1 #p1x :End of NAMES list", {"login"}},
             Case{":irc.test 422 p1x1 :MOTD File is missing", {}},
             Case{":irc.test 433 * p1x1 :Nickname already in use",
                  {"refused::irc.test 433 * p1x1 :Nickname already in use"}},
             Case{"ERROR :Closing connection", {"refused:ERROR :Closing connection"}},
         }) {
        EXPECT_EQ(interpret(*d, c.line), c.events) << c.line;
    }
}

TEST(IrcDialect, BuildsRegistrationChatAndAcknowledgementRequests) {
    auto d = makeIrcDialect("#p1x");
    std::string out;
    d->appendLogin(out, "p1x7");
    d->appendChat(out, "p1x7", "7 0 5 hi");
    d->appendAckRequest(out);
    EXPECT_EQ(out, "NICK p1x7\r\nUSER p1x7 0 * :load generator\r\n"
                   "PRIVMSG #p1x :7 0 5 hi\r\nPING :ack\r\n");
    EXPECT_FALSE(d->echoesToSender());
}
