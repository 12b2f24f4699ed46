#include "chat/DispatchValues.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(StatusLineColour, LowestByteIsRedThenGreenThenBlue) {
    struct Case {
        const char* value;
        QColor expected;
    } cases[] = {
        {"255", QColor(255, 0, 0)},
        {"65280", QColor(0, 255, 0)},
        {"16711680", QColor(0, 0, 255)},
        {"12632256", QColor(192, 192, 192)},
        {"0", QColor(0, 0, 0)},
        {"16777215", QColor(255, 255, 255)},
        {" 255 ", QColor(255, 0, 0)},
        {"+255", QColor(255, 0, 0)},
        // More than 24 bits: only the lowest 24 count.
        {"16777216", QColor(0, 0, 0)},
        {"16777471", QColor(255, 0, 0)},             // 2^24 + 255
        {"4294967295", QColor(255, 255, 255)},       // 2^32 - 1
        {"18446744073709551871", QColor(255, 0, 0)}, // 2^64 + 255, beyond any machine word
        // Negative numbers in two's complement.
        {"-1", QColor(255, 255, 255)},
        {"-256", QColor(0, 255, 255)},
        {"-16777216", QColor(0, 0, 0)},
        // Text that is no whole number is black.
        {"", QColor(0, 0, 0)},
        {"red", QColor(0, 0, 0)},
        {"12abc", QColor(0, 0, 0)},
        {"25.5", QColor(0, 0, 0)},
        {"-", QColor(0, 0, 0)},
        {"0xFF", QColor(0, 0, 0)},
        {"1 2", QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusLineColour(QLatin1String(c.value)), c.expected) << c.value;
    }
}

TEST(SoundName, OnlyABareNameStaysInsideTheSoundsFolder) {
    struct Case {
        const char* name;
        bool bare;
    } cases[] = {
        {"boom", true},       {"my sound", true},   {"a.b", true},     {"", true},
        {"../boom", false},   {"..", false},        {"a..b", false},   {"sub/boom", false},
        {"/etc/boom", false}, {"sub\\boom", false}, {"C:boom", false}, {"C:\\boom", false},
        {"..\\..\\x", false}, {"./boom", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isBareSoundName(QLatin1String(c.name)), c.bare) << c.name;
    }
}
