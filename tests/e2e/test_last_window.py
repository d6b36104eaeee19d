"""Whichever window of the program is the last one, and however it goes (its close box, Close,
OK, Enter, Esc), the program then ends with status 0: it is never left running with no window."""
from Xlib import X, display as xdisplay, protocol

from harness import CheckFailed, Pastrel, check, run_checks


def close_box(app, window):
    """What a window manager sends when the user clicks the window's close box."""
    d = xdisplay.Display(app.env["DISPLAY"])
    w = d.create_resource_object("window", int(window.id))
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    w.send_event(event, event_mask=X.NoEventMask)
    d.sync()  # the server has taken the message before this connection goes
    d.close()


def close_and_wait(app, window):
    """Its close box, sent again if a busy program missed it, until the window is gone."""
    for _ in range(3):
        close_box(app, window)
        try:
            app.wait_gone(window, timeout=4)
            return
        except CheckFailed:
            pass
    app.wait_gone(window, timeout=4)


def only_poker_dialog(keys, caption):
    """Poker opened, the dialog opened from its menus by the keys, then Poker closed."""
    def get(app):
        app.window("Pastrel").click(150, 100)
        poker = app.window("Poker")
        dialog = app.by_menu(poker, keys, caption)
        close_and_wait(app, poker)
        return dialog
    return get


only_options = only_poker_dialog(("alt+f", "o"), "Options - Poker")
only_how_to_play = only_poker_dialog(("alt+h", "Return"), "How to Play ... Poker")


def only_about(app):
    main = app.window("Pastrel")
    about = app.by_menu(main, ("alt+h", "a"), "About Pastrel")
    close_and_wait(app, main)
    return about


def only_main(app):
    return app.window("Pastrel")


def only_game(slot_x):
    def get(app):
        app.window("Pastrel").click(slot_x, 100)
        return app.window("Poker" if slot_x < 200 else "Solitaire")
    return get


def by_close_box(app, window):
    close_box(app, window)


def by_click(x, y):
    def way(app, window):
        window.click(x, y)
    return way


def by_key(key):
    def way(app, window):
        window.key(key)
    return way


CASES = [
    ("the selection window", only_main, "its close box", by_close_box),
    ("Poker", only_game(150), "its close box", by_close_box),
    ("Solitaire", only_game(300), "its close box", by_close_box),
    ("Options", only_options, "Close", by_click(219, 320)),
    ("Options", only_options, "its close box", by_close_box),
    ("How to Play", only_how_to_play, "Close", by_click(228, 333)),
    ("How to Play", only_how_to_play, "its close box", by_close_box),
    ("About", only_about, "OK", by_click(323, 192)),
    ("About", only_about, "Enter", by_key("Return")),
    ("About", only_about, "Esc", by_key("Escape")),
    ("About", only_about, "its close box", by_close_box),
]


def main():
    for name, reach, how, way in CASES:
        with Pastrel() as app:
            window = reach(app)
            check(app.alive() and window.visible(), "%s is the last window on screen" % name)
            way(app, window)
            check(app.wait_exit(timeout=20) == 0, "%s closed by %s ends the program with status 0" % (name, how))


if __name__ == "__main__":
    run_checks(main)
