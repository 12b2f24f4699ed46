#pragma once

#include <QPointer>
#include <QString>

#include <optional>

namespace vantor {

class Client;
class frmMain;
struct ChatRecord;

namespace input {

// A command word matches when the line's first characters, as many as the word has,
// upper-cased, equal it: "/me waves", "/Me" and "/MEOW" all match "/ME".
bool startsWithWord(const QString& line, const char* word);

// The line without its first k characters (the word and the blank after it); nothing when
// the line is shorter than k, which fails the command.
std::optional<QString> argument(const QString& line, int k);

struct KickSplit {
    QString targetName;
    QString reason;
};
// "/KICK name reason...": the name is the second blank-separated word (two blanks in a row
// give an empty word), the reason the rest of the line behind "/KICK name ". Nothing when
// the line has no second word.
std::optional<KickSplit> splitKick(const QString& line);

} // namespace input

// What Enter on the input line does: the slash commands in their fixed order, else a chat
// line. One failure policy covers it all: a command too short for its argument or a send
// the closed connection refuses ends the handler silently, with what was done left done
// and the line left in the box.
class InputCommands {
public:
    InputCommands(Client& client, frmMain& window);

    // Acts on the input line's whole text as it stands now.
    void enter();

    // One row of the command table: its word, its k and what it does.
    struct Rule;

private:
    struct Abandon {};

    bool runFirstMatch(const Rule* begin, const Rule* end);
    void act(const Rule& rule);

    QString arg(int k) const;
    void send(const ChatRecord& record);
    void clearLine();
    void sendAction(const Rule& rule);

    void mute(int k);
    void unmute(int k);
    void playStation(const QString& streamAddress);
    void away();
    void awayReturn();
    void sound(const Rule& rule);
    void ping(int k);
    void help();
    void kick();

    Client& client_;
    // Guarded: "/SOUND" pumps events, during which the window may be unloaded.
    QPointer<frmMain> window_;
    QString line_;
};

} // namespace vantor
