#include "chat/DispatchValues.h"
#include "chat/DispatchProfileFile.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

namespace {

class ProfileFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QLatin1String(ProfileFileName)); }
    void write(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray lines(int count, const char* ending = "\r\n") {
        QByteArray out;
        for (int i = 1; i <= count; ++i) {
            out += "v" + QByteArray::number(i) + ending;
        }
        return out;
    }
    static QStringList values(int count) {
        QStringList out;
        for (int i = 1; i <= count; ++i) {
            out << QStringLiteral("v%1").arg(i);
        }
        return out;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ProfileFile, ThirteenLinesAreThirteenValuesWhateverTheyHold) {
    QByteArray bytes = lines(2) + "Smith, John\r\n" + "\xA5mod\r\n" + "\r\n" + lines(8) +
                       "after the thirteenth\r\n";
    write(bytes);
    ProfileReplyRead read = readProfileReplyValues(path());
    ASSERT_EQ(read.outcome, ProfileReplyRead::Outcome::Read);
    ASSERT_EQ(read.values.size(), 13);
    EXPECT_EQ(read.values[2], "Smith, John"); // a comma is part of the value
    EXPECT_EQ(read.values[3], QStringLiteral("\u00A5mod"));
    EXPECT_EQ(read.values[4], "");
    EXPECT_EQ(read.values[12], "v8");
}

TEST_F(ProfileFile, LineEndingsAndALastLineWithoutOne) {
    struct Case {
        const char* what;
        QByteArray bytes;
        ProfileReplyRead::Outcome outcome;
    } cases[] = {
        {"CR LF", lines(13), ProfileReplyRead::Outcome::Read},
        {"LF only", lines(13, "\n"), ProfileReplyRead::Outcome::Read},
        {"last line unterminated", lines(12) + "v13", ProfileReplyRead::Outcome::Read},
        {"twelve lines", lines(12), ProfileReplyRead::Outcome::Unreadable},
        {"empty file", QByteArray(), ProfileReplyRead::Outcome::Unreadable},
    };
    for (const Case& c : cases) {
        write(c.bytes);
        ProfileReplyRead read = readProfileReplyValues(path());
        EXPECT_EQ(read.outcome, c.outcome) << c.what;
        if (c.outcome == ProfileReplyRead::Outcome::Read) {
            EXPECT_EQ(read.values, values(13)) << c.what;
        }
    }
}

TEST_F(ProfileFile, MissingIsToldApartFromUnreadable) {
    EXPECT_EQ(readProfileReplyValues(path()).outcome, ProfileReplyRead::Outcome::Missing);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(ProfileFileName)));
    EXPECT_EQ(readProfileReplyValues(path()).outcome, ProfileReplyRead::Outcome::Unreadable);
}
