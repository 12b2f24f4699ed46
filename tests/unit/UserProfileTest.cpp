#include "chat/UserProfile.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor;

namespace {

class UserProfileFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QLatin1String(ProfileFileName)); }
    void write(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList values(int count) {
        QStringList out;
        for (int i = 1; i <= count; ++i) {
            out << QStringLiteral("v%1").arg(i);
        }
        return out;
    }
    static QByteArray lines(int count, const char* ending = "\r\n") {
        QByteArray out;
        for (const QString& v : values(count)) {
            out += v.toLatin1() + ending;
        }
        return out;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(UserProfileFile, SavedValuesComeBackWholeCommasAndEmptyLinesIncluded) {
    const QStringList profile = {"bob",
                                 "",
                                 "John",
                                 "Smith",
                                 "23",
                                 "m",
                                 "12345",
                                 "bob@example.test",
                                 "Paris, TX",
                                 "Texas",
                                 "USA",
                                 "http://bob.test/",
                                 QStringLiteral("likes \u00A5 and doom, a lot")};
    QString error;
    ASSERT_TRUE(writeUserProfile(path(), profile, &error)) << error.toStdString();
    EXPECT_EQ(bytes(), "bob\r\n\r\nJohn\r\nSmith\r\n23\r\nm\r\n12345\r\nbob@example.test\r\n"
                       "Paris, TX\r\nTexas\r\nUSA\r\nhttp://bob.test/\r\nlikes \xA5 and doom, "
                       "a lot\r\n");

    const UserProfileRead read = readUserProfile(path());
    EXPECT_EQ(read.outcome, UserProfileRead::Outcome::Complete);
    EXPECT_EQ(read.values, profile);

    // A value pasted with line breaks stays on its own line, so the values after it keep
    // their places.
    QStringList pasted = values(13);
    pasted[2] = QStringLiteral("John\r\nPaul\nGeorge\rRingo");
    ASSERT_TRUE(writeUserProfile(path(), pasted));
    const UserProfileRead back = readUserProfile(path());
    EXPECT_EQ(back.values[2], "John Paul George Ringo");
    EXPECT_EQ(back.values.mid(3), values(13).mid(3));

    // Saving again replaces the whole file.
    ASSERT_TRUE(writeUserProfile(path(), values(13)));
    EXPECT_EQ(bytes(), lines(13));
}

TEST_F(UserProfileFile, ShortAndLongFilesAndNoFile) {
    struct Case {
        const char* what;
        QByteArray bytes;
        UserProfileRead::Outcome outcome;
        QStringList values;
    } cases[] = {
        {"five lines", lines(5), UserProfileRead::Outcome::Short, values(5)},
        {"twenty lines", lines(20), UserProfileRead::Outcome::Complete, values(13)},
        {"empty file", QByteArray(), UserProfileRead::Outcome::Short, {}},
        {"one empty line", "\r\n", UserProfileRead::Outcome::Short, {""}},
        {"LF endings, last one missing", "v1\nv2\nv3", UserProfileRead::Outcome::Short, values(3)},
    };
    for (const Case& c : cases) {
        write(c.bytes);
        const UserProfileRead read = readUserProfile(path());
        EXPECT_EQ(read.outcome, c.outcome) << c.what;
        EXPECT_EQ(read.values, c.values) << c.what;
    }
    ASSERT_TRUE(QFile::remove(path()));
    const UserProfileRead none = readUserProfile(path());
    EXPECT_EQ(none.outcome, UserProfileRead::Outcome::Missing);
    EXPECT_TRUE(none.values.isEmpty());
}

TEST_F(UserProfileFile, AFailedSaveIsReportedAndLeavesNothingBehind) {
    // A folder in the file's place can be neither opened for reading nor replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(ProfileFileName)));
    EXPECT_EQ(readUserProfile(path()).outcome, UserProfileRead::Outcome::Unreadable);

    QString error;
    EXPECT_FALSE(writeUserProfile(path(), values(13), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QLatin1String(ProfileFileName)});
}

TEST_F(UserProfileFile, ThirteenLinesAreThirteenValuesWhateverTheyHold) {
    QByteArray bytes = lines(2) + "Smith, John\r\n" + "\xA5mod\r\n" + "\r\n" + lines(8) +
                       "after the thirteenth\r\n";
    write(bytes);
    UserProfileRead read = readUserProfile(path());
    ASSERT_EQ(read.outcome, UserProfileRead::Outcome::Complete);
    ASSERT_EQ(read.values.size(), 13);
    EXPECT_EQ(read.values[2], "Smith, John"); // a comma is part of the value
    EXPECT_EQ(read.values[3], QStringLiteral("\u00A5mod"));
    EXPECT_EQ(read.values[4], "");
    EXPECT_EQ(read.values[12], "v8");
}

TEST_F(UserProfileFile, LineEndingsAndALastLineWithoutOne) {
    struct Case {
        const char* what;
        QByteArray bytes;
        UserProfileRead::Outcome outcome;
    } cases[] = {
        {"CR LF", lines(13), UserProfileRead::Outcome::Complete},
        {"LF only", lines(13, "\n"), UserProfileRead::Outcome::Complete},
        {"last line unterminated", lines(12) + "v13", UserProfileRead::Outcome::Complete},
        {"twelve lines", lines(12), UserProfileRead::Outcome::Short},
        {"empty file", QByteArray(), UserProfileRead::Outcome::Short},
    };
    for (const Case& c : cases) {
        write(c.bytes);
        UserProfileRead read = readUserProfile(path());
        EXPECT_EQ(read.outcome, c.outcome) << c.what;
        if (c.outcome == UserProfileRead::Outcome::Complete) {
            EXPECT_EQ(read.values, values(13)) << c.what;
        }
    }
}

TEST_F(UserProfileFile, MissingIsToldApartFromUnreadable) {
    EXPECT_EQ(readUserProfile(path()).outcome, UserProfileRead::Outcome::Missing);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(ProfileFileName)));
    EXPECT_EQ(readUserProfile(path()).outcome, UserProfileRead::Outcome::Unreadable);
}
