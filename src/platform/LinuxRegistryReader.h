#pragma once

#include "platform/RegistryReader.h"

#include <QStringList>

namespace vantor {

// Linux keeps no registry. This reader answers the one question the client asks of it, where
// the system information viewer is, by looking for a well-known viewer on PATH, and finds
// nothing else.
class LinuxRegistryReader : public RegistryReader {
public:
    // The key and value that name the viewer's full path.
    static constexpr char ViewerKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    static constexpr char ViewerValue[] = "PATH";

    // The viewers looked for, in order of preference.
    static QStringList viewerNames();

protected:
    std::optional<RegistryValue> queryValue(RegistryRoot keyRoot, const QString& keyName,
                                            const QString& valueName) override;
};

} // namespace vantor
