#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

// Records the full path of every sound asked for.
class FakeSoundPlayer : public vantor::SoundPlayer {
public:
    QStringList played;

    void play(const QString& fullPath) override { played.append(fullPath); }
};
