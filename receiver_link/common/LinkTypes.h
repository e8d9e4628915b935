#pragma once

#include <string_view>

namespace quennet {

enum TConnectionMode : int { cm_Demo = 0, cm_USB = 1, cm_FTP = 2 };

/// The variants of the USB driver library.
enum TDLL_Types { dll_Automatic, dll_XP, dll_Vista, dll_WinUSB };

/// The outcome of a look-up. "The receiver did not answer" is not "there is no such file".
enum class Presence { Found, Missing, Unknown };

enum FileAttribute { faReadOnly = 0x01, faDirectory = 0x10, faAnyFile = 0x3F };

/// "#" stands for the receiver's drive, as in #:\ProgramFiles\a.tap.
inline bool IsReceiverPath(std::string_view path)
{
    return path.starts_with("#:");
}

inline constexpr const char* kReceiverRoot = "#:\\";

} // namespace quennet
