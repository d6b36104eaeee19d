#include "platform/programstarter.h"

#include <QString>
#include <vector>

#include <windows.h>

namespace {
const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// Starts the program named by its path: no shell, no search along PATH, no waiting. Its window
// opens normally and may take the focus.
class ProcessStarter final : public ProgramStarter {
public:
    bool start(const QString& program) override
    {
        if (program.isEmpty() || program.contains(QChar(u'\0')) || program.contains(u'"'))
            return false;
        // The command line only repeats the program's own path, quoted, as its first argument.
        const QString line = QLatin1Char('"') + program + QLatin1Char('"');
        std::vector<wchar_t> commandLine(line.size() + 1, L'\0');
        line.toWCharArray(commandLine.data());

        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(wide(program), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return false;
        AllowSetForegroundWindow(process.dwProcessId);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

} // namespace

ProgramStarter& realProgramStarter()
{
    static ProcessStarter starter;
    return starter;
}

bool isOrdinaryFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const DWORD attributes = GetFileAttributesW(wide(path));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}
