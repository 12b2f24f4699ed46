#pragma once

#include "platform/RadioPlayer.h"

#include <QList>
#include <QStringList>

// Records what the radio was told; the buffering progress is whatever the test sets.
class FakeRadioPlayer : public vantor::RadioPlayer {
public:
    QStringList opened;
    int stops = 0;
    QList<int> volumes;
    int progress = 0;

    void open(const QString& streamAddress) override { opened.append(streamAddress); }
    void stop() override { ++stops; }
    void setVolume(int volume) override { volumes.append(volume); }
    int bufferingProgress() const override { return progress; }
};
