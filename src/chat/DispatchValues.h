#pragma once

#include <QColor>
#include <QString>

namespace vantor {

// The colour of a status line: the text read as a decimal whole number whose lowest byte is
// red, the next green and the next blue. Only the lowest 24 bits count, whatever the size
// or sign of the number (two's complement); text that is no whole number gives black.
QColor statusLineColour(const QString& colourValue);

// True when a sound name another user sent names a file directly inside the sounds folder:
// no folder part, no drive, no parent step.
bool isBareSoundName(const QString& soundName);

} // namespace vantor
