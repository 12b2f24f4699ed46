#include "platform/RegistryReader.h"

#include <QtEndian>

namespace vantor {

bool RegistryReader::GetKeyValue(RegistryRoot keyRoot, const QString& keyName,
                                 const QString& subKeyRef, QString& keyVal) {
    const std::optional<RegistryValue> value = queryValue(keyRoot, keyName, subKeyRef);
    if (!value || value->data.size() > BufferSize) {
        keyVal.clear();
        return false;
    }
    QByteArray kept = value->data;
    if (kept.endsWith('\0')) {
        kept.chop(1);
    }
    switch (value->type) {
    case registry_type::Text:
        keyVal = QString::fromLocal8Bit(kept);
        break;
    case registry_type::Number32: {
        // A short value is read as far as it goes, the missing high bytes as zero.
        uchar bytes[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4 && i < value->data.size(); ++i) {
            bytes[i] = uchar(value->data.at(i));
        }
        keyVal = QString::number(qFromLittleEndian<quint32>(bytes));
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace vantor
