#pragma once

namespace vantor {

// The program's title, shown by every message box that has no title of its own.
inline constexpr char ProgramTitle[] = "Vantor";
inline constexpr int VersionMajor = VANTOR_VERSION_MAJOR;
inline constexpr int VersionMinor = VANTOR_VERSION_MINOR;

} // namespace vantor
