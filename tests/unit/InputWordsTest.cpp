#include "chat/InputCommands.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(InputWords, AWordMatchesTheUpperCasedStartOfTheLine) {
    struct Case {
        const char* line;
        const char* word;
        bool matches;
    } cases[] = {
        {"/me waves", "/ME", true},
        {"/Me", "/ME", true},
        {"/MEOW", "/ME", true},
        {"/M", "/ME", false},   // shorter than the word
        {" /ME", "/ME", false}, // nothing is trimmed
        {"/play kkrz now", "/PLAY KKRZ", true},
        {"/play  kkrz", "/PLAY KKRZ", false},
        {"/kissme bob", "/KISS", true}, // the table's order keeps this from "/KISS"
        {"", "/ME", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(input::startsWithWord(QString::fromLatin1(c.line), c.word), c.matches)
            << c.line << " / " << c.word;
    }
}

TEST(InputWords, TheArgumentIsTheLineBehindK) {
    EXPECT_EQ(input::argument(QStringLiteral("/SLAP bob"), 6), QStringLiteral("bob"));
    // No trimming: the blanks of the line are the argument's.
    EXPECT_EQ(input::argument(QStringLiteral("/SLAP  bob "), 6), QStringLiteral(" bob "));
    // Exactly k characters: an empty argument, not a failure.
    std::optional<QString> empty = input::argument(QStringLiteral("/ME "), 4);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
    // Shorter than k fails the command.
    EXPECT_FALSE(input::argument(QStringLiteral("/ME"), 4).has_value());
    // The blank counted into k need not be a blank.
    EXPECT_EQ(input::argument(QStringLiteral("/MEOW"), 4), QStringLiteral("W"));
}

TEST(InputWords, KickSplitTakesTheSecondWordAndTheRestBehindIt) {
    struct Case {
        const char* line;
        bool split;
        const char* target;
        const char* reason;
    } cases[] = {
        {"/KICK", false, "", ""},
        {"/KICK bob", true, "bob", ""},
        {"/KICK bob spam and flood", true, "bob", "spam and flood"},
        {"/KICK bob  two blanks", true, "bob", " two blanks"},
        {"/KICK ", true, "", ""},
        // Two blanks in a row give an empty name; the reason then starts right behind them.
        {"/KICK  bob", true, "", "bob"},
        // The reason is counted from a five-letter word, whatever word began the line.
        {"/kicker bob x", true, "bob", "b x"},
    };
    for (const Case& c : cases) {
        std::optional<input::KickSplit> s = input::splitKick(QString::fromLatin1(c.line));
        ASSERT_EQ(s.has_value(), c.split) << c.line;
        if (s) {
            EXPECT_EQ(s->targetName, QLatin1String(c.target)) << c.line;
            EXPECT_EQ(s->reason, QLatin1String(c.reason)) << c.line;
        }
    }
}
