#pragma once

#include <QString>
#include <QStringList>

namespace vantor {

inline constexpr char ProfileFileName[] = "profile.dat";
inline constexpr int ProfileValueCount = 13;

// What reading the profile for an automatic reply found.
struct ProfileReplyRead {
    enum class Outcome {
        Read,       // all 13 values
        Missing,    // there is no such file
        Unreadable, // it cannot be opened, or holds fewer than 13 lines
    };
    Outcome outcome = Outcome::Unreadable;
    QStringList values; // the 13 values when Read
};

// Reads the first 13 lines of the profile file, one value per line in the 8-bit code page
// (Latin-1), so a comma is part of a value. The file is closed again in every case.
ProfileReplyRead readProfileReplyValues(const QString& path);

} // namespace vantor
