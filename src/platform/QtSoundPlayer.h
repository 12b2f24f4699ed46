#pragma once

#include "platform/SoundPlayer.h"

#include <memory>

class QSoundEffect;

namespace vantor {

// Plays WAV files through one QSoundEffect, so a new sound cuts off the one before. The
// effect is made on first use: a client that never plays a sound never opens the audio
// system, and a machine without audio plays nothing and raises nothing.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(const QString& fullPath) override;

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace vantor
