#include "server/LineFields.h"

namespace vantor::server {

LineFields::LineFields(QByteArrayView line) : line_(line) {
    qsizetype start = 0;
    while (true) {
        const qsizetype tab = line.indexOf('\t', start);
        if (tab < 0) {
            parts_.append(line.sliced(start));
            return;
        }
        parts_.append(line.sliced(start, tab - start));
        start = tab + 1;
    }
}

} // namespace vantor::server
