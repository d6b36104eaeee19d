// Tells the end-to-end harness where the client area of each window stands, as Windows has it.
// Wine draws the frame of some windows (tool windows, windows with no title bar) inside their
// X window, so the X window alone does not give the client area. Writes to its standard output
// one line per visible top-level window that has a title:
//     window-left window-top window-right window-bottom client-left client-top client-width client-height title
// with every figure in screen pixels, then "end".
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
std::string utf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

BOOL CALLBACK report(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[512] = {};
    const int length = GetWindowTextW(window, title, 512);
    if (length <= 0)
        return TRUE;
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return TRUE;
    std::printf("%ld %ld %ld %ld %ld %ld %ld %ld %s\n", outer.left, outer.top, outer.right, outer.bottom, origin.x,
                origin.y, client.right - client.left, client.bottom - client.top, utf8(title, length).c_str());
    return TRUE;
}
} // namespace

int wmain()
{
    EnumWindows(report, 0);
    std::printf("end\n");
    std::fflush(stdout);
    return 0;
}
