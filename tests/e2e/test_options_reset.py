"""An Options dialog left open across Return to Main Menu, on the real screen: the return sets
the options back (animation on, design 54) and the open dialog shows them at once, the box
checked and the preview on design 54, without the tab being chosen again; one click on the box
then turns the animation off."""
import time

from harness import Pastrel, check, run_checks, wait_until
from test_options import CLOSE, PICKER, cell, general_tab, menu_command

CHECK_BOX = (12 + 12, 7 + 22)   # chkAni in the dialog: the tab control's place plus its own
AWAY = (500, 340)               # the dialog's bare background, away from every control
# The box's indicator alone: the Windows style draws a focus frame round the caption, just
# beyond it, while the box has the focus.
INDICATOR = (CHECK_BOX[0] + 2, CHECK_BOX[1] + 8, 11, 16)


def indicator(dialog):
    return dialog.grab(*INDICATOR)


def settled_indicator(dialog, pause=0.25, timeout=3.0):
    """The indicator with the pointer off the box (a style may light a box under the pointer),
    once two looks `pause` seconds apart agree: the Windows style fades a check box from one
    state to the other, and a look in between matches neither."""
    dialog.move(*AWAY)
    last = [indicator(dialog)]

    def same():
        time.sleep(pause)
        now = indicator(dialog)
        agree = now == last[0]
        last[0] = now
        return agree
    wait_until(same, timeout, "the box's indicator to settle")
    return last[0]


def test(app):
    main = app.window("Pastrel")
    main.move(40, 300)
    main.click(150, 100)
    poker = app.window("Poker")
    app.wait_gone(main)
    poker.menu_height()
    menu_command(poker, 1)
    dialog = app.window("Options - Poker")
    # Off the Poker table and off the selection window, which comes back centred.
    app.xdotool("windowmove", "--sync", dialog.id, "1300", "0")
    time.sleep(0.3)
    dialog = general_tab(app, "Options - Poker")
    wait_until(lambda: cell(dialog, 426, 96) == cell(dialog, 71, 0), 3, "the preview to show design 54")
    checked = settled_indicator(dialog)

    dialog.click(CHECK_BOX[0] + 8, CHECK_BOX[1] + 16)
    wait_until(lambda: indicator(dialog) != checked, 3, "the box to show unchecked")
    unchecked = settled_indicator(dialog)
    dialog.click(PICKER[0] + 30, PICKER[1] + 130)   # design 60
    wait_until(lambda: cell(dialog, 426, 96) == cell(dialog, 0, 96), 3, "the preview to show design 60")

    poker.key("ctrl+m")     # no game on: back at once, and the options are reset
    main = app.window("Pastrel")
    check(dialog.visible(), "the dialog stays open across the return")
    wait_until(lambda: cell(dialog, 426, 96) == cell(dialog, 71, 0), 3,
               "the open dialog's preview to show design 54 again")
    wait_until(lambda: settled_indicator(dialog) == checked, 3, "the open dialog's box to show checked again")

    dialog.click(CHECK_BOX[0] + 8, CHECK_BOX[1] + 16)
    wait_until(lambda: settled_indicator(dialog) == unchecked, 3, "one click to uncheck the box")
    dialog.click(*CLOSE)
    app.wait_gone(dialog)
    # Opened again, the dialog shows the option as it stands: off, after that one click.
    menu_command(main, 1)
    again = general_tab(app, "Options - Poker")
    wait_until(lambda: settled_indicator(again) == unchecked, 3, "the box reopened to show the animation off")


def main():
    with Pastrel(screen="1920x1200x24") as app:
        test(app)


if __name__ == "__main__":
    run_checks(main)
