#pragma once

#include "protocol/ChatRecord.h"

#include <ostream>

namespace vantor {
// GoogleTest shows a record as [word | field | field] in failure messages.
inline void PrintTo(const ChatRecord& r, std::ostream* os) {
    *os << '[' << r.word.toStdString();
    for (const QString& f : r.fields) {
        *os << " | " << f.toStdString();
    }
    *os << ']';
}
} // namespace vantor
