#pragma once

#include "platform/RegistryReader.h"

#include <QString>

namespace vantor {

class Client;

inline constexpr char SysInfoUnavailable[] = "System Information Is Unavailable At This Time";
// Where the system information viewer is recorded: its full path, or else the folder that
// holds SysInfoProgram.
inline constexpr char SysInfoPathKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr char SysInfoPathValue[] = "PATH";
inline constexpr char SysInfoFolderKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr char SysInfoFolderValue[] = "MSINFO";
inline constexpr char SysInfoProgram[] = "MSINFO32.EXE";

// Reads one value through the client's registry reader; false with keyVal emptied when the
// client has none.
bool GetKeyValue(Client& client, RegistryRoot keyRoot, const QString& keyName,
                 const QString& subKeyRef, QString& keyVal);

// Starts the system information viewer maximized, or tells the user it is unavailable.
void StartSysInfo(Client& client);

} // namespace vantor
