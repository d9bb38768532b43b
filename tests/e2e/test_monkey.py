# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A monkey at the desktop: seeded random input to the real program through
the desktop, as a restless user and a screen reader would give it.

Clicks anywhere in the program's shown windows (menu bar and open popup
menus included), keys, typing into the edit boxes, the window manager's close
requests on the dialogs, menu commands and presses as a screen reader gives
them. Every few actions it checks, through the accessibility bus, that the
program is alive, shows no error box, the draw button reads one of its three
captions and play goes on. It ends with "Konec": status 0, nothing on stderr.

TIKMAR_MONKEY_SEED replays a run (the seed is printed); TIKMAR_MONKEY_SECONDS
makes it longer (default 60, or what the suite's CTest entry gives in
TIKMAR_MONKEY_DEFAULT_SECONDS). A failure prints the seed and the last
actions.
"""

import collections
import os
import random
import sys
import time

import pytest

from tikmar import Atspi, GLib, Role

DEFAULT_SEED = 1998
DEFAULT_SECONDS = 60
CHECK_EVERY = 10
DRAW_CAPTIONS = {"Losuj", "Prohral jste !", "Kasíno zavřelo"}
DIALOG_BUTTONS = {"Prachy", "OK", "Zrujnoval jste kasíno !!", "Došli vám peníze",
                  "TIKMAR", "KORVEN", "Quorvik", "1998"}
KEYS = ["Tab", "shift+Tab", "space", "Return", "Escape", "Left", "Right", "Up", "Down",
        "Home", "End", "Prior", "Next", "BackSpace", "Delete", "ctrl+a", "F10", "Alt_L",
        "a", "7", "minus"]
# Keys that choose a highlighted menu item: never while "Konec" could be it.
CHOOSING_KEYS = {"space", "Return"}
TYPED = "0123456789abcxyz"


def seconds():
    return float(os.environ.get("TIKMAR_MONKEY_SECONDS",
                                os.environ.get("TIKMAR_MONKEY_DEFAULT_SECONDS", DEFAULT_SECONDS)))


def budget():
    """The test's time: its random input, and the checks and start-up beside."""
    return int(seconds()) + 90


class MonkeyFailure(AssertionError):
    pass


class DesktopMonkey:
    def __init__(self, tikmar, desktop, seed):
        self.tikmar = tikmar
        self.desktop = desktop
        # An alert, as the bankrupt, casino, milestone and help windows are,
        # told apart by its caption.
        self.error_box = tikmar.error_box_caption()
        self.main = self.tikmar.main()
        self.random = random.Random(seed)
        self.seed = seed
        self.log = collections.deque(maxlen=25)
        self.actions = 0
        self.counts = collections.Counter()
        # Draw button states and windows met at the checks, for the report.
        self.seen = collections.Counter()
        self.moves = [
            (6, self.click_anywhere),
            (6, self.click_control),
            (3, self.click_in_open_menu),
            (4, self.press_key),
            (3, self.type_into_edit),
            (2, self.close_dialog),
            (2, self.choose_menu_as_screen_reader),
            (4, self.press_as_screen_reader),
            (1, self.move_track_bar_as_screen_reader),
            (1, self.open_menu_with_pointer),
            (8, self.draw),
        ]

    # -- what the monkey does ---------------------------------------------

    def note(self, text):
        self.actions += 1
        self.log.append(f"{self.actions}: {text}")

    # An error box may come and go between two checks (a random click on its
    # OK): the accessibility bus tells every window that shows, as it shows.
    def watch_windows(self):
        self.alerts = []

        def on_showing(event):
            try:
                if (event.detail1 and event.source.get_role() == Role.ALERT
                        and event.source.get_name() == self.error_box):
                    self.alerts.append((self.actions, event.source.get_name()))
            except GLib.Error:
                pass

        self.listener = Atspi.EventListener.new(on_showing)
        self.listener.register("object:state-changed:showing")

    def stop_watching(self):
        self.listener.deregister("object:state-changed:showing")

    def take_events(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        if self.alerts:
            raise MonkeyFailure(f"an error box showed after action {self.alerts[0][0]}: "
                                f"{self.alerts[0][1]!r}")

    def konec_could_be_chosen(self):
        try:
            return self.main.menu_item("Hra", "Konec").showing
        except StopIteration:
            return False

    def forbidden(self, x, y):
        """Only the closing "Konec" may end the program."""
        if not self.konec_could_be_chosen():
            return False
        konec = self.tikmar.on_screen(self.main.menu_item("Hra", "Konec"))
        return konec.x - 2 <= x < konec.x + konec.width + 2 and \
            konec.y - 2 <= y < konec.y + konec.height + 2

    def click_at(self, x, y, what):
        if self.forbidden(x, y):
            self.note(f"(skipped a click on Konec at {x}, {y})")
            return
        self.note(f"click {what} at {x}, {y}")
        self.desktop.click(x, y)

    def click_anywhere(self):
        windows = self.tikmar.windows()
        if not windows:
            return
        caption = self.random.choice(sorted(windows))
        area = windows[caption].content()
        x = area.x + self.random.randrange(max(1, area.width))
        y = area.y + self.random.randrange(max(1, area.height))
        self.click_at(x, y, f"in {caption!r}")

    def click_control(self):
        frames = self.tikmar.frames()
        caption = self.random.choice(sorted(frames))
        controls = [node for node in frames[caption].descendants()
                    if node.showing and node.role in (Role.PUSH_BUTTON, Role.TEXT, Role.SLIDER,
                                                      Role.MENU_ITEM)
                    and node.name != "Konec"]
        if not controls:
            return
        control = self.random.choice(controls)
        rect = self.tikmar.on_screen(control, caption)
        if rect.width <= 0 or rect.height <= 0:
            return
        x = rect.x + self.random.randrange(rect.width)
        y = rect.y + self.random.randrange(rect.height)
        self.click_at(x, y, f"{control.role.value_nick} {control.name!r} of {caption!r}")

    def draw(self):
        """What a player does most: "Losuj", by pointer or screen reader."""
        button = self.main.draw_button()
        # A disabled button offers a screen reader nothing to press.
        if self.random.random() < 0.5 and button.enabled:
            self.note(f"screen reader presses {button.name!r}")
            try:
                button.press()
            except LookupError:
                # The screen reader's last press is still being handled and may
                # just have lost the game: the button is disabled now and offers
                # nothing, as it would to a player. Anything else is a fault.
                if button.enabled:
                    raise
                self.note(f"'Losuj' was disabled before the press: {button.name!r}")
        else:
            self.click_at(*self.tikmar.on_screen(button).center(), f"draw button {button.name!r}")

    def open_menu_with_pointer(self):
        top = self.random.choice(["Hra", "Help"])
        rect = self.tikmar.on_screen(self.main.menu_item(top))
        self.click_at(*rect.center(), f"menu title {top!r}")

    def click_in_open_menu(self):
        for top, items in (("Hra", ["Nova", "Konec"]), ("Help", ["Abot", "Help"])):
            shown = [item for item in items if self.main.menu_item(top, item).showing]
            if shown:
                item = self.random.choice(shown)
                rect = self.tikmar.on_screen(self.main.menu_item(top, item))
                self.click_at(*rect.center(), f"menu item {top} > {item}")
                return
        self.open_menu_with_pointer()

    def press_key(self):
        key = self.random.choice(KEYS)
        if key in CHOOSING_KEYS and self.konec_could_be_chosen():
            key = "Escape"
        self.note(f"key {key}")
        self.desktop.keys(key)

    def type_into_edit(self):
        edit = self.random.choice(self.main.edits())
        rect = self.tikmar.on_screen(edit)
        self.click_at(*rect.center(), "an edit box")
        text = "".join(self.random.choice(TYPED) for _ in range(self.random.randint(1, 5)))
        self.note(f"type {text!r}")
        self.desktop.type(text)

    def close_dialog(self):
        dialogs = [caption for caption in self.tikmar.windows() if caption != "Tikmar"]
        if not dialogs:
            return
        caption = self.random.choice(sorted(dialogs))
        self.note(f"window manager closes {caption!r}")
        try:
            self.tikmar.windows()[caption].close()
        except (KeyError, RuntimeError):
            self.note(f"({caption!r} was gone already)")

    def choose_menu_as_screen_reader(self):
        top, item = self.random.choice([("Hra", "Nova"), ("Help", "Abot"), ("Help", "Help")])
        self.note(f"screen reader chooses {top} > {item}")
        self.tikmar.press_menu(top, item)

    def press_as_screen_reader(self):
        frames = self.tikmar.frames()
        buttons = [node for caption in sorted(frames) for node in frames[caption].descendants()
                   if node.role == Role.PUSH_BUTTON and node.showing and node.enabled]
        if not buttons:
            return
        button = self.random.choice(buttons)
        self.note(f"screen reader presses {button.name!r}")
        try:
            button.press()
        except LookupError:
            # Disabled since it was listed (the draw that went bankrupt
            # renames the draw button, then disables it): nothing to press.
            if button.enabled:
                raise
            self.note(f"({button.name!r} was disabled meanwhile)")

    def move_track_bar_as_screen_reader(self):
        slot = self.random.randrange(4)
        self.note(f"screen reader sets the track bar to slot {slot}")
        self.main.set_slot(slot)

    # -- what it checks ---------------------------------------------------

    def check(self):
        self.tikmar.settle()
        if not self.tikmar.running():
            raise MonkeyFailure(f"the program ended with status {self.tikmar.process.returncode}")
        self.take_events()
        shown = {node.name: node.role for node in self.tikmar.app().children() if node.showing}
        if shown.get(self.error_box) == Role.ALERT:
            raise MonkeyFailure(f"an error box is showing: {shown}")
        caption = self.main.draw_button().name
        if caption not in DRAW_CAPTIONS:
            raise MonkeyFailure(f"the draw button reads {caption!r}")
        self.seen.update([caption] + [name for name in shown if name != "Tikmar"])
        # Play goes on: a pick of a number not on the ticket shows up on it.
        ticket = self.tikmar.ticket()
        number = next(n for n in self.random.sample(range(1, 41), 40) if str(n) not in ticket)
        self.tikmar.pick(number, anywhere=True)
        self.counts["checks"] += 1

    def run(self, until):
        moves, weights = zip(*[(move, weight) for weight, move in self.moves])
        self.watch_windows()
        try:
            while time.monotonic() < until:
                move = self.random.choices(moves, weights)[0]
                move()
                self.counts[move.__name__] += 1
                self.take_events()
                if self.actions and self.actions % CHECK_EVERY == 0:
                    self.check()
            self.check()
        finally:
            self.stop_watching()

    def report(self):
        return (f"seed {self.seed}, {self.actions} actions; last ones:\n  "
                + "\n  ".join(self.log))


@pytest.mark.timeout(budget())
def test_random_input_through_the_desktop_then_konec(tikmar, desktop):
    seed = int(os.environ.get("TIKMAR_MONKEY_SEED", DEFAULT_SEED))
    print(f"(monkey seed {seed}, {seconds():g} s)")
    monkey = DesktopMonkey(tikmar, desktop, seed)
    try:
        monkey.run(time.monotonic() + seconds())
        end_with_konec(tikmar, desktop, monkey)
    except Exception as failure:
        print("\nmonkey failed: " + monkey.report(), file=sys.stderr)
        raise MonkeyFailure(f"{failure} ({monkey.report()})") from failure
    print(f"({monkey.actions} actions, {monkey.counts['checks']} checks; "
          f"met at the checks: {dict(monkey.seen)})")


def end_with_konec(tikmar, desktop, monkey):
    # Whatever is open, the player gets back to the main window's menu.
    # (Escape closes an open menu, or the active dialog as its close box
    # does; the dialog is gone once the program has handled the key.)
    desktop.keys("Escape")
    tikmar.settle()
    for caption in [c for c in tikmar.windows() if c != "Tikmar"]:
        tikmar.close(caption, how="close box")
        tikmar.wait_window_gone(caption)
    tikmar.activate(tikmar.window("Tikmar"))
    monkey.note("Konec")
    tikmar.choose("Hra > Konec")
    status, _ = tikmar.wait_exit(5)
    assert status == 0, f"stderr: {tikmar.stderr()}"
