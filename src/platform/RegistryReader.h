#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace vantor {

// Root keys by their classic handle values, so callers name the root they mean.
enum class RegistryRoot : quint32 { LocalMachine = 0x80000002u };

// The value types the reader turns into text; a value of any other type is read but leaves
// the caller's text as it was.
namespace registry_type {
inline constexpr quint32 Text = 1;     // REG_SZ
inline constexpr quint32 Number32 = 4; // REG_DWORD, little-endian
} // namespace registry_type

// One value as the store holds it: its type and its bytes, text in the 8-bit code page with
// or without its closing NUL.
struct RegistryValue {
    quint32 type = registry_type::Text;
    QByteArray data;
};

// Reads values of a hierarchical settings store keyed by root, key path and value name.
// Each platform answers from what it has; the conversion of a value into text is the same
// everywhere and lives here.
class RegistryReader {
public:
    // The most a value may hold; a longer one is a failed read.
    static constexpr int BufferSize = 1024;

    virtual ~RegistryReader() = default;

    // True when the value was read. A text value sets keyVal to the text (a closing NUL
    // dropped), a 32-bit number to its decimal digits; any other type leaves keyVal as it
    // was and still counts as read. A missing key or value, or one longer than BufferSize
    // bytes, empties keyVal and gives false.
    bool GetKeyValue(RegistryRoot keyRoot, const QString& keyName, const QString& subKeyRef,
                     QString& keyVal);

protected:
    // The value as stored, or nothing when its key or the value itself does not exist.
    virtual std::optional<RegistryValue> queryValue(RegistryRoot keyRoot, const QString& keyName,
                                                    const QString& valueName) = 0;
};

} // namespace vantor
