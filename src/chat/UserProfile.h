#pragma once

#include <QString>
#include <QStringList>

namespace vantor {

// The user's own profile: "profile.dat" in the program folder, 13 values in a fixed order
// (user name, version, first name, last name, age, sex, ICQ number, e-mail address, city,
// state, country, home page, comments), one per line ended by CR LF, in the 8-bit code page
// (Latin-1), without quoting. The profile window writes it; the window and the automatic
// profile reply read it.
inline constexpr char ProfileFileName[] = "profile.dat";
inline constexpr int ProfileValueCount = 13;

// What reading the profile file found.
struct UserProfileRead {
    enum class Outcome {
        Complete,   // 13 lines or more
        Short,      // fewer than 13 lines; values holds those there are
        Missing,    // there is no such file
        Unreadable, // it exists but cannot be opened
    };
    Outcome outcome = Outcome::Unreadable;
    QStringList values; // line k is value k; at most 13, lines after the 13th are ignored
};

// Reads the file line by line, so a comma is part of a value. A line ends at LF or CR LF;
// a last line without an ending still counts. The file is closed again in every case.
UserProfileRead readUserProfile(const QString& path);

// Replaces the whole file with the values, one line each ended by CR LF; a line break
// inside a value is written as a space, so value k stays on line k. The new file takes
// the old one's place only once it is completely written, so a failure leaves the previous
// profile as it was; it then returns false with the reason in errorText.
bool writeUserProfile(const QString& path, const QStringList& values, QString* errorText = nullptr);

} // namespace vantor
