// Stands in for the system-information tool in the launcher's tests: appends one line to the
// file named by PASTREL_MARKER, saying which program ran, with what command line and how its
// window was asked to show, then ends. It reads nothing else and changes nothing else.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}
} // namespace

int wmain()
{
    wchar_t marker[MAX_PATH * 2] = {};
    if (!GetEnvironmentVariableW(L"PASTREL_MARKER", marker, MAX_PATH * 2))
        return 2;
    wchar_t module[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH * 2);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    FILE* out = _wfopen(marker, L"ab");
    if (!out)
        return 3;
    const std::string line = "module=" + utf8(module) + "\tcommandline=" + utf8(GetCommandLineW())
                             + "\tshow=" + std::to_string(show) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
    return 0;
}
