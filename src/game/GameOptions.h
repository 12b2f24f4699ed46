#pragma once

#include <QLatin1StringView>
#include <QStringView>

// The words this client writes on Doom command lines, spelled once: the request window's option
// rows with their words, the ten game codes, the renderer suffixes that may follow the ZDoomGL
// executable, and every other flag the game lines use. The request builder writes from these
// tables; the receiver of a request accepts only what they list.
namespace vantor::game {

// How an option row's value word is taken from its combo's text.
enum class ValueTaken {
    None,    // a check box: the word stands alone
    Whole,   // the combo's text as it stands
    LastTwo, // the combo's last two characters (the whole text when shorter)
};

// One row of the request window's options, in the order the command line lists them.
struct OptionWord {
    const char* control; // objectName of the check box or combo in the request window
    const char* word;    // the flag, without blanks
    ValueTaken value;    // whether one value word follows, and how it is cut from the text
    // Written to the options sent to the guests with a blank after the word as well.
    bool guestTrailingBlank = false;

    bool takesValue() const { return value != ValueTaken::None; }
};

inline constexpr OptionWord OptionWords[] = {
    {"Check36", "-extratic", ValueTaken::None, true},
    {"Check1", "-nomonsters", ValueTaken::None},
    {"Check2", "-nomusic", ValueTaken::None},
    {"Check3", "-nosfx", ValueTaken::None},
    {"Check4", "-respawn", ValueTaken::None},
    {"Check5", "-altdeath", ValueTaken::None},
    {"Check6", "-deathmatch", ValueTaken::None},
    {"Check7", "-coop", ValueTaken::None},
    {"Check20", "-fast", ValueTaken::None},
    {"Combo1", "-timer", ValueTaken::Whole},
    {"Combo2", "-dup", ValueTaken::Whole},
    {"Combo3", "-turbo", ValueTaken::Whole},
    {"Combo5", "-skill", ValueTaken::Whole},
    {"Combo4", "-warp", ValueTaken::LastTwo},
};

// The option row whose flag is exactly `flag` (case kept), or null.
inline const OptionWord* findOptionWord(QStringView flag) {
    for (const OptionWord& o : OptionWords) {
        if (QLatin1StringView(o.word) == flag) {
            return &o;
        }
    }
    return nullptr;
}

// The flags of the game lines other than the option rows.
namespace flag {
inline constexpr char HostIwad[] = "-IWAD";   // the host's line writes it in upper case
inline constexpr char GuestIwad[] = "-iwad";  // the invited player's line in lower case
inline constexpr char Host[] = "-host";       // followed by the number of players
inline constexpr char Join[] = "-join";       // followed by the host's address
inline constexpr char File[] = "-file";       // followed by the add-on wad's path
inline constexpr char Record[] = "-record";   // followed by a demo path without extension
inline constexpr char Connect[] = "-connect"; // the csDoom client, followed by an address
} // namespace flag

// The demo file the host's game records, in the program folder.
inline constexpr char HostDemoName[] = "vtdemo";

// A value that means "no add-on wad" (and "no skin").
inline constexpr char NoWad[] = "NONE";

enum class Port { ZDoom, ZDoomGL };
enum class Iwad { Doom, Doom2, FinalDoom, Plutonia, Evilution };

// The ten game boxes of the request window and the code each sends, compared exactly.
struct GameChoice {
    const char* box;     // objectName of the game box
    const char* caption; // its caption
    const char* code;    // the game code of the request record
    Port port;
    Iwad iwad;
};

inline constexpr GameChoice GameChoices[] = {
    {"Check25", "Zdoom / DOOM", "zdoom", Port::ZDoom, Iwad::Doom},
    {"Check26", "Zdoom / DOOM2", "zdoom2", Port::ZDoom, Iwad::Doom2},
    {"Check27", "Zdoom / Final Doom", "zdoom3", Port::ZDoom, Iwad::FinalDoom},
    {"Check28", "Zdoom / Plutonia", "zdoom4", Port::ZDoom, Iwad::Plutonia},
    {"Check29", "Zdoom / Evilution", "zdoom5", Port::ZDoom, Iwad::Evilution},
    {"Check30", "ZGLdoom / DOOM", "gldoom", Port::ZDoomGL, Iwad::Doom},
    {"Check31", "ZGLdoom / DOOM2", "gldoom2", Port::ZDoomGL, Iwad::Doom2},
    {"Check32", "ZGLdoom / Final Doom", "gldoom3", Port::ZDoomGL, Iwad::FinalDoom},
    {"Check33", "ZGLdoom Plutonia", "gldoom4", Port::ZDoomGL, Iwad::Plutonia},
    {"Check34", "ZGLdoom / Evilution", "gldoom5", Port::ZDoomGL, Iwad::Evilution},
};

// The game whose code is exactly `code`, or null.
inline const GameChoice* findGameCode(QStringView code) {
    for (const GameChoice& g : GameChoices) {
        if (QLatin1StringView(g.code) == code) {
            return &g;
        }
    }
    return nullptr;
}

// The renderer boxes of the configuration window and the words each appends, with its leading
// blank, to the ZDoomGL executable's path. A path ending in one of these suffixes names the
// executable before it; the suffix's words are arguments.
struct RendererSuffix {
    const char* box;     // objectName of the renderer box
    const char* caption; // its caption
    const char* suffix;  // appended to the bare path, leading blank included
};

inline constexpr RendererSuffix RendererSuffixes[] = {
    {"Check1", "Voodoo1", " -paltex -3dfx -sprmaxsurf 4096"},
    {"Check2", "Voodoo2/3", " -paltex -3dfx"},
    {"Check3", "AGP", " -width 640 -height 480"},
};

} // namespace vantor::game
