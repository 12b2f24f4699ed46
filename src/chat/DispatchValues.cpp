#include "chat/DispatchValues.h"

namespace vantor {

QColor statusLineColour(const QString& colourValue) {
    const QString text = colourValue.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) {
        return Qt::black;
    }
    // Reducing digit by digit keeps any length of number exact without overflow.
    constexpr quint32 mask = 0xFFFFFF;
    quint32 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') {
            return Qt::black;
        }
        value = (value * 10 + quint32(c.unicode() - u'0')) & mask;
    }
    if (negative) {
        value = (~value + 1) & mask;
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

bool isBareSoundName(const QString& soundName) {
    return !soundName.contains(u'/') && !soundName.contains(u'\\') && !soundName.contains(u':') &&
           !soundName.contains(QLatin1String(".."));
}

} // namespace vantor
