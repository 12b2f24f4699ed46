#pragma once

namespace vantor {

// The lines "/?" writes into the transcript, in order, each ended by CR LF there.
inline constexpr const char* CommandHelpLines[] = {
    "VT / Command Help",
    "/SLAP  USERNAME - User slaps user with his handy dandy rubber chicken",
    "/KISS USERNAME - You invite USER to kiss your rocket",
    "/FRAG - You are ready to FRAG",
    "/SLEEP - You are getting tired and are ready to retire",
    "/COOL - You would rather chat on Vantor than eat fried liver",
    "/KISSME USERNAME - You kiss USER",
    "/RETURN USERNAME - You return the kiss from USER and ask for a full refund",
    "/ME ACTION - You perform an unique action",
    "/PLAY KKRZ - Plays the internet broadcast of Radio Station Z100 in portland",
    "/PLAY KWJJ - Plays the internet broadcast of Radio Station KWJJ in portland",
    "/PING USERNAME - Pings the user",
};

// The line "/PLAY KKRZ" and "/PLAY KWJJ" write; the radio menu writes its own, longer ones.
inline constexpr char RadioBufferingLine[] = "Buffering Station.........";

inline constexpr char PingNotFoundText[] = "User is not logged in or is gurrently in a game.";
inline constexpr char MutedSuffix[] = " has been muted";
inline constexpr char UnmutedSuffix[] = " Has been unmuted.";

} // namespace vantor
