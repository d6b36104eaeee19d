"""The selection window stands centred on the screen with its whole frame, title bar and borders
included: with no window manager, where the frame is the window itself (under Wine: the frame
Windows gives it), and under a window manager that draws the frame (openbox), once it has."""
import shutil

from harness import WINDOW_RECTS, CheckFailed, Pastrel, check, run_checks, wait_until

SCREEN = (1280, 1024)


def centred(app, what):
    main = app.window("Pastrel")

    def offset():
        """How far the frame's centre stands from the screen's, in pixels."""
        x, y, w, h = main.frame()
        return (2 * x + w - SCREEN[0]) / 2, (2 * y + h - SCREEN[1]) / 2

    # A window manager's frame comes after the window shows; the program centres it then.
    try:
        wait_until(lambda: max(abs(d) for d in offset()) <= 1, 5, "the frame to be centred")
    except CheckFailed:
        pass
    (dx, dy), (x, y, w, h) = offset(), main.frame()
    check(abs(dx) <= 1 and abs(dy) <= 1,
          "%s: the %d x %d frame at %d, %d is centred on the %d x %d screen (off by %+.1f, %+.1f)"
          % (what, w, h, x, y, SCREEN[0], SCREEN[1], dx, dy))
    return main, (x, y, w, h)


def centred_on_windows(app):
    """Under Wine: the frame as Windows 10 and 11 show it, where the borders at the sides and
    the bottom are invisible (only the title bar is drawn beside the client area): centred. Wine
    draws those borders, so its whole rectangle stands half the bottom border lower."""
    main = app.window("Pastrel")
    x, y, _, _ = main.geometry()
    rect = wait_until(lambda: next((r for r in app.window_rects() if r.title == "Pastrel"
                                    and (r.client_x, r.client_y) == (x, y)), None), 10, "Windows to list the window")
    left, top = rect.client_x, rect.top
    w, h = rect.client_width, rect.client_y + rect.client_height - rect.top
    dx, dy = (2 * left + w - SCREEN[0]) / 2, (2 * top + h - SCREEN[1]) / 2
    check(h >= rect.client_height + 10, "the frame has a title bar (%d over a %d client area)" % (h, rect.client_height))
    check(abs(dx) <= 1 and abs(dy) <= 1,
          "under Wine: the %d x %d frame at %d, %d is centred on the %d x %d screen (off by %+.1f, %+.1f)"
          % (w, h, left, top, SCREEN[0], SCREEN[1], dx, dy))
    border = rect.bottom - rect.client_y - rect.client_height
    ox, oy = (rect.left + rect.right - SCREEN[0]) / 2, (rect.top + rect.bottom - SCREEN[1]) / 2
    check(abs(ox) <= 1 and abs(oy) <= 1 + border / 2,
          "and Wine's whole rectangle %d, %d to %d, %d with its %d-pixel borders (off by %+.1f, %+.1f)"
          % (rect.left, rect.top, rect.right, rect.bottom, border, ox, oy))


def checks():
    with Pastrel() as app:
        if WINDOW_RECTS:
            centred_on_windows(app)
        else:
            centred(app, "with no window manager")
    if WINDOW_RECTS:
        print("# with a window manager: on Linux only (under Wine the manager, not Windows, would draw the frame)",
              flush=True)
        return
    check(shutil.which("openbox") is not None, "openbox is installed (scripts/common.sh installs it)")
    with Pastrel(window_manager=["openbox"]) as app:
        main, (_, _, w, h) = centred(app, "under openbox")
        _, _, cw, ch = main.geometry()
        check(h >= ch + 10, "openbox gave the window a title bar (%d x %d around %d x %d)" % (w, h, cw, ch))


run_checks(checks)
