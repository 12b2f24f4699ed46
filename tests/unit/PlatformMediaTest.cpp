#include "platform/QtRadioPlayer.h"
#include "platform/QtSoundPlayer.h"

#include "support/SignalWait.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor;

namespace {

// A short mono 8-bit PCM WAV file of silence.
void writeSilence(const QString& path) {
    const quint32 samples = 800;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1)
        << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    for (quint32 i = 0; i < samples; ++i) {
        out << quint8(128);
    }
}

} // namespace

TEST(SoundPlayer, FilesThatAreNoSoundArePassedOverQuietly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile garbage(folder.filePath("garbage.wav"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is not a wave file");
    garbage.close();
    writeSilence(folder.filePath("silence.wav"));

    // Missing, empty, a folder, unreadable content, then real sounds back to back (which
    // also holds on a machine without audio).
    QtSoundPlayer player;
    for (const QString& path : {folder.filePath("missing.wav"), QString(), folder.path(),
                                folder.filePath("garbage.wav"), folder.filePath("silence.wav"),
                                folder.filePath("missing.wav"), folder.filePath("silence.wav")}) {
        player.play(path);
        pumpFor(20);
    }
    pumpFor(200);
}

TEST(RadioPlayer, VolumeInHundredthsOfADecibelBecomesLinearGain) {
    struct Case {
        int volume;
        float gain;
    } cases[] = {
        {0, 1.0f},         {-600, 0.501f}, {-2000, 0.1f},  {-4000, 0.01f},
        {-9999, 0.00001f}, {-10000, 0.0f}, {-20000, 0.0f}, {500, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(QtRadioPlayer::linearGain(c.volume), c.gain, 0.001f) << c.volume;
    }
}

TEST(RadioPlayer, NothingOpenedYetIsHarmless) {
    QtRadioPlayer radio;
    radio.setVolume(-2000);
    radio.stop();
    EXPECT_EQ(radio.bufferingProgress(), 0);
}
