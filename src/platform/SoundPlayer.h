#pragma once

#include <QString>

namespace vantor {

// Plays a WAV file asynchronously; a new sound replaces the one playing. A missing or
// unreadable file plays nothing and reports nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& fullPath) = 0;
};

} // namespace vantor
