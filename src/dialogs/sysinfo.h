#pragma once
#include "app/flags.h"
#include "platform/registry.h"

#include <QString>
#include <cstdint>

class QWidget;

// The About box's System Info button: finds the system-information tool through the registry
// and starts it, or says it is unavailable.
namespace SysInfo {
// Where the tool is registered: first its full path, else its folder.
inline const QString gREGKEYSYSINFO = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
inline const QString gREGVALSYSINFO = QStringLiteral("PATH");
inline const QString gREGKEYSYSINFOLOC = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
inline const QString gREGVALSYSINFOLOC = QStringLiteral("MSINFO");
// Added to the folder. The backslash stands for the platform's separator (see ToolInFolder).
inline const QString gSYSINFOEXE = QStringLiteral("\\MSINFO32.EXE");

// The notice when the tool cannot be started, in the player's language, and its title.
QString unavailableText();
inline const QString kTitle = QStringLiteral("Pastrel");
inline constexpr std::uint32_t kValueBuffer = 1024; // characters

// Raised by GetKeyValue for a value that holds no data at all: it ends the whole launch.
struct EmptyValue {};

// The tool's path in a folder: the folder followed by gSYSINFOEXE, whose backslash becomes the
// platform's own separator (a backslash on Windows, a slash elsewhere).
QString ToolInFolder(const QString& folder);
} // namespace SysInfo

// Reads one value of root\KeyName as text, opening the key for reading only. kTrue when the key
// opened and the value was read: REG_SZ gives its text, REG_DWORD its number in decimal, any
// other type leaves KeyVal as passed in. kFalse when the key or value is missing or the value
// is longer than 1024 bytes; KeyVal is then empty. A value with no data throws
// SysInfo::EmptyValue. The key is closed whenever it was opened.
Flag GetKeyValue(Reg::HKey KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

// Starts the tool from the registered path, else from the registered folder if the tool is an
// ordinary file there; otherwise, or when it cannot be started, shows the unavailable message.
void StartSysInfo(QWidget* parent);
