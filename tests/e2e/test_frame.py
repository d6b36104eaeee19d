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


def checks():
    with Pastrel() as app:
        main, (_, _, w, h) = centred(app, "with no window manager")
        _, _, cw, ch = main.geometry()
        if WINDOW_RECTS:
            check(h >= ch + 10 and w > cw, "under Wine the frame has a title bar and borders (%d x %d around %d x %d)"
                  % (w, h, cw, ch))
    if WINDOW_RECTS:
        print("# under a window manager: the Linux build only (Wine's frame is the window manager's then)",
              flush=True)
        return
    check(shutil.which("openbox") is not None, "openbox is installed (scripts/common.sh installs it)")
    with Pastrel(window_manager=["openbox"]) as app:
        main, (_, _, w, h) = centred(app, "under openbox")
        _, _, cw, ch = main.geometry()
        check(h >= ch + 10, "openbox gave the window a title bar (%d x %d around %d x %d)" % (w, h, cw, ch))


run_checks(checks)
