// Tells a test what the controls of a window show, as Windows has them: for each visible
// top-level window whose title starts with the text given, one line per control:
//     control-class visible checked text
// visible and checked are 0 or 1 (checked: a check box's state, else 0); the text has its line
// ends written as \n and its backslashes as \\. Then "end".
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {
const wchar_t* g_title = L"";

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// WM_GETTEXT, which a control of another program answers with what it shows (GetWindowText
// would give only the caption Windows keeps for it).
std::wstring text(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return L"";
    std::wstring buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
    buffer.resize(copied);
    std::wstring out;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer[i] == L'\r') {
            out += L"\\n";
            if (i + 1 < buffer.size() && buffer[i + 1] == L'\n')
                ++i;
        } else if (buffer[i] == L'\n') {
            out += L"\\n";
        } else if (buffer[i] == L'\\') {
            out += L"\\\\";
        } else {
            out += buffer[i];
        }
    }
    return out;
}

BOOL CALLBACK control(HWND window, LPARAM)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    int checked = 0;
    if (lstrcmpiW(name, L"Button") == 0) {
        DWORD_PTR state = 0;
        SendMessageTimeoutW(window, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
        checked = state == BST_CHECKED ? 1 : 0;
    }
    std::printf("%s %d %d %s\n", utf8(name).c_str(), IsWindowVisible(window) ? 1 : 0, checked, utf8(text(window)).c_str());
    return TRUE;
}

BOOL CALLBACK top(HWND window, LPARAM)
{
    wchar_t title[512] = {};
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 512) > 0 && wcsncmp(title, g_title, wcslen(g_title)) == 0)
        EnumChildWindows(window, control, 0);
    return TRUE;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1)
        g_title = argv[1];
    EnumWindows(top, 0);
    std::printf("end\n");
    std::fflush(stdout);
    return 0;
}
