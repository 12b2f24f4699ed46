#include "platform/LinuxRegistryReader.h"

#include <QFile>
#include <QStandardPaths>

namespace vantor {

QStringList LinuxRegistryReader::viewerNames() {
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("mate-system-monitor")};
}

std::optional<RegistryValue> LinuxRegistryReader::queryValue(RegistryRoot keyRoot,
                                                             const QString& keyName,
                                                             const QString& valueName) {
    // Key paths and value names ignore case, as they do in a registry.
    if (keyRoot != RegistryRoot::LocalMachine ||
        keyName.compare(QLatin1String(ViewerKey), Qt::CaseInsensitive) != 0 ||
        valueName.compare(QLatin1String(ViewerValue), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    for (const QString& name : viewerNames()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) {
            return RegistryValue{registry_type::Text, QFile::encodeName(path) + '\0'};
        }
    }
    return std::nullopt;
}

} // namespace vantor
