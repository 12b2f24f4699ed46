#pragma once

#include <QString>

namespace vantor {

// The media player behind the internet radio: opening a stream starts it playing.
class RadioPlayer {
public:
    virtual ~RadioPlayer() = default;
    virtual void open(const QString& streamAddress) = 0;
    virtual void stop() = 0;
    // 0 is full volume, negative is quieter (down to -10000).
    virtual void setVolume(int volume) = 0;
    // Percent of the stream buffer filled, 0 to 100.
    virtual int bufferingProgress() const = 0;
};

} // namespace vantor
