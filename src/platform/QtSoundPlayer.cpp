#include "platform/QtSoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace vantor {

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& fullPath) {
    // A sound named by another user may not exist here; that is silence, not an error.
    if (!QFileInfo(fullPath).isFile()) {
        return;
    }
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
    }
    effect_->stop();
    const QUrl source = QUrl::fromLocalFile(fullPath);
    if (effect_->source() != source) {
        effect_->setSource(source); // loads in the background; play() waits for it
    }
    effect_->play();
}

} // namespace vantor
