#include "chat/MuteList.h"

namespace vantor {

void MuteList::add(const QString& upperName) {
    names_.append(upperName);
    Q_EMIT changed();
}

void MuteList::removeAt(int i) {
    names_.removeAt(i);
    Q_EMIT changed();
}

bool MuteList::mutes(const QString& speakerLabel) const {
    const QString upper = speakerLabel.toUpper();
    for (const QString& name : names_) {
        if (upper == name + QLatin1String(": ")) {
            return true;
        }
    }
    return false;
}

} // namespace vantor
