#pragma once

#include "chat/UserProfile.h"

#include <QString>
#include <QStringList>

namespace vantor {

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

// Reads the profile file for a reply: only a complete profile can be sent, so a file of
// fewer than 13 lines counts as unreadable.
ProfileReplyRead readProfileReplyValues(const QString& path);

} // namespace vantor
