# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives the running game from outside, as a user or an assistive tool
would: its accessibility tree (AT-SPI), the windows as the window manager or
compositor shows them, and the pointer and keyboard of the desktop.

The suites speak the game's verbs (Tikmar.pick, draw, draw_until_bankrupt,
choose, close, ...), so each step of play is written once, here.

Needs the desktop's session bus (and DISPLAY on X11) in os.environ before
the first call; the suites' fixtures (conftest.py) see to that.
"""

import os
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from desktops import Rect, end_group, wait_until  # noqa: E402

# Roles are compared as AT-SPI's values: the words for them are libatspi's
# and change between its versions (Debian 12's "push button" is "button" in
# Debian 13's).
Role = Atspi.Role

_atspi_ready = False


def _atspi_desktop():
    global _atspi_ready
    desktop = Atspi.get_desktop(0)
    if not _atspi_ready:
        # libatspi's cache stays on, as for any assistive technology (off,
        # libatspi re-enters D-Bus dispatch while it handles events, which
        # deadlocks under GNOME Shell); the program keeps it current with
        # its change events, and what a test waits for is read fresh.
        Atspi.set_timeout(3000, 10000)
        _atspi_ready = True
    return desktop


class Node:
    """One accessible object of the program."""

    def __init__(self, accessible):
        self.acc = accessible

    @property
    def role(self):
        return self.acc.get_role()

    @property
    def name(self):
        return self.acc.get_name()

    def states(self):
        return {state.value_nick for state in self.acc.get_state_set().get_states()}

    @property
    def showing(self):
        return "showing" in self.states()

    @property
    def enabled(self):
        return {"enabled", "sensitive"} <= self.states()

    @property
    def focused(self):
        return "focused" in self.states()

    def extents(self):
        # Screen coordinates (Qt 6.4 reports nonsense sizes for window ones),
        # where the program knows them (see the desktops' on_screen).
        rect = self.acc.get_extents(Atspi.CoordType.SCREEN)
        return Rect(rect.x, rect.y, rect.width, rect.height)

    def children(self):
        return [Node(self.acc.get_child_at_index(i)) for i in range(self.acc.get_child_count())]

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()

    def find(self, role, name=None):
        for node in self.descendants():
            if node.role == role and (name is None or node.name == name):
                return node
        raise LookupError(f"no {role.value_nick} {name!r} under {self.role.value_nick} "
                          f"{self.name!r}")

    def actions(self):
        return [Atspi.Action.get_action_name(self.acc, i)
                for i in range(Atspi.Action.get_n_actions(self.acc))]

    def do(self, action):
        names = self.actions()
        if action not in names:
            raise LookupError(f"{self.role.value_nick} {self.name!r} has no action "
                              f"{action!r}: {names}")
        return Atspi.Action.do_action(self.acc, names.index(action))

    def press(self):
        self.do("Press")

    def text(self):
        return Atspi.Text.get_text(self.acc, 0, -1)

    def value(self):
        return Atspi.Value.get_current_value(self.acc)

    def minimum(self):
        return Atspi.Value.get_minimum_value(self.acc)

    def value_text(self):
        """The value as a screen reader says it: the program's own text for
        it (its "valuetext" attribute), where it gives one, else the number."""
        return self.acc.get_attributes().get("valuetext") or f"{self.value():g}"

    def set_value(self, value):
        return Atspi.Value.set_current_value(self.acc, value)

    def __repr__(self):
        return f"<{self.role.value_nick} {self.name!r}>"


class MainWindow:
    """The main window's controls, read once from its accessibility tree.

    The nodes stay valid for the window's life; their names, texts, values
    and states are read afresh on every call.
    """

    def __init__(self, frame):
        self.frame = frame
        self.client = next(c for c in frame.children() if c.role == Role.FILLER)
        self.menubar = next(c for c in frame.children() if c.role == Role.MENU_BAR)
        self.controls = self.client.children()
        self._numbers = {}
        others = []
        boxes = []
        for control in self.controls:
            role = control.role
            if role == Role.PUSH_BUTTON:
                name = control.name
                if name in {str(n) for n in range(1, 41)}:
                    self._numbers[int(name)] = control
                elif control.showing:
                    others.append(control)
            elif role == Role.TEXT:
                boxes.append((control.extents(), control))
            elif role == Role.SLIDER:
                self._track_bar = control
        # The one visible button that is not a number button; its caption
        # changes with the game's state.
        if len(others) != 1:
            raise LookupError(f"expected one draw button, found {others}")
        self._draw_button = others[0]
        boxes.sort(key=lambda item: (item[0].y, item[0].x))
        self._edits = [node for _, node in boxes]

    def client_origin(self):
        return self.client.extents()

    def number_button(self, number):
        return self._numbers[number]

    def number_buttons(self):
        return dict(self._numbers)

    def draw_button(self):
        return self._draw_button

    def edits(self):
        """The nine edit boxes in reading order: ticket, last draw, bank."""
        return list(self._edits)

    def edit_texts(self):
        return [edit.text() for edit in self._edits]

    def ticket(self):
        return [edit.text() for edit in self._edits[0:4]]

    def drawn(self):
        return [edit.text() for edit in self._edits[4:8]]

    def bank(self):
        return self._edits[8].text()

    def track_bar(self):
        return self._track_bar

    def slot(self):
        """The ticket slot the track bar stands on, from 0 (its lowest
        value; it says the slot as a player counts it, from 1)."""
        return int(self._track_bar.value() - self._track_bar.minimum())

    def set_slot(self, slot):
        """Moves the track bar to a slot as a screen reader does."""
        return self._track_bar.set_value(self._track_bar.minimum() + slot)

    def menu_item(self, top, item=None):
        top_item = next(c for c in self.menubar.children()
                        if c.role == Role.MENU_ITEM and c.name == top)
        if item is None:
            return top_item
        popup = next(c for c in top_item.children() if c.role == Role.POPUP_MENU)
        return next(c for c in popup.children() if c.role == Role.MENU_ITEM and c.name == item)


class Tikmar:
    """One run of the real program on a private desktop."""

    def __init__(self, desktop, program, arguments=(), env=None):
        self.desktop = desktop
        self.program = program
        self.arguments = list(arguments)
        self.env = dict(env or {})
        self.process = None
        # One file per run: a test that starts several keeps each one's.
        self.stderr_path = tempfile.mkstemp(prefix="tikmar-stderr-", suffix=".log",
                                            dir=desktop.workdir)[1]
        self.started_at = None
        self.launched_wall_clock = None
        self._app = None
        self._main = None
        # Where the pointer clicks the number buttons and "draw", read once.
        self._centers = None
        # The windows the desktop is known to have placed (see wait_settled).
        self._settled = set()

    # -- life cycle -------------------------------------------------------

    def start(self, timeout=15):
        env = self.desktop.program_env()
        env.update(self.env)
        self.launched_wall_clock = time.time()
        with open(self.stderr_path, "wb") as stderr:
            self.process = self.desktop.spawn([self.program] + self.arguments, env=env,
                                              stderr=stderr,
                                              stdout=subprocess.DEVNULL)
        self.started_at = time.monotonic()
        self._app = None
        self._main = None
        wait_until(lambda: self.app() is not None, timeout, 0.05, "the program on the AT-SPI bus")
        wait_until(lambda: self.frame("Tikmar"), timeout, 0.05, "the main window to show")
        wait_until(lambda: "Tikmar" in self.windows(), timeout, 0.05,
                   "the desktop to show the main window")
        self.wait_placed("Tikmar", timeout)
        return self

    def wait_placed(self, caption, timeout=5):
        """Waits until the desktop has done placing and sizing a new window:
        its area agrees with the size the program gives the window and stays
        put over a round trip. A compositor may map a window in one place
        and move it by its rules a moment later."""
        def placed():
            window = self.window(caption)
            before = window.content()
            own = self.frame(caption).extents()
            self.desktop.round_trip()
            after = self.window(caption).content()
            agreed = (not self.desktop.draws_frames
                      or (own.width, own.height) == (after.width, after.height))
            return window.framed() and before == after and agreed

        wait_until(placed, timeout, 0.05, f"the desktop to place window {caption!r}")

    def wait_settled(self, timeout=5):
        """Waits until the desktop has done with the program's windows: each
        one showing placed, and the one the program holds active active on
        the desktop too. A click that comes while the compositor is still
        mapping or focusing a window just shown can go to neither (GNOME
        Shell 50 once let a click on the main window's menu go unanswered
        just after another window had appeared over it, GNOME Shell 48 a
        click on a number just after the milestone window appeared)."""
        # Each window is waited for once while it stays shown.
        shown = set(self.frames())
        for caption in sorted(shown - self._settled):
            self.wait_placed(caption, timeout)
        self._settled = shown
        if not self.desktop.has("window_control"):
            return

        def active_agrees():
            for caption, node in self.frames().items():
                if "active" in node.states():
                    return self.window(caption).is_active()
            return True

        wait_until(active_agrees, timeout, 0.05,
                   "the desktop to activate the window the program holds active")

    def stop(self):
        if self.process is not None:
            end_group(self.process, grace=1.0)

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        """Exit status and seconds taken, or raises TimeoutError."""
        start = time.monotonic()
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"the program still runs {timeout} s later") from None
        return status, time.monotonic() - start

    def error_box_caption(self):
        """The error box's caption: the application's title, the executable's
        name cut at its first dot, every character after the first in lower
        case."""
        name = os.path.basename(self.program).split(".")[0]
        return name[:1] + name[1:].lower()

    def stderr(self):
        with open(self.stderr_path, "rb") as handle:
            return handle.read().decode(errors="replace")

    # -- accessibility ----------------------------------------------------

    def applications(self):
        """Every application the program has on the accessibility bus."""
        desktop = _atspi_desktop()
        found = []
        for i in range(desktop.get_child_count()):
            candidate = desktop.get_child_at_index(i)
            try:
                if candidate is not None and candidate.get_process_id() == self.process.pid:
                    found.append(Node(candidate))
            except GLib.Error:
                continue
        return found

    def app(self):
        if self._app is None:
            found = self.applications()
            # The game's is the one with windows: a toolkit loaded beside Qt
            # may bring an empty application of its own (which
            # test_the_game_is_one_application_on_the_accessibility_bus
            # fails). Until a window shows, nothing is kept.
            with_windows = [app for app in found if app.acc.get_child_count() > 0]
            if not with_windows:
                return found[0] if found else None
            self._app = with_windows[0]
        return self._app

    def frames(self):
        """Windows showing now, by caption."""
        return {node.name: node for node in self.app().children()
                if node.role in (Role.FRAME, Role.DIALOG, Role.ALERT, Role.WINDOW) and node.showing}

    def frame(self, caption):
        return self.frames().get(caption)

    def wait_frame(self, caption, timeout=5):
        return wait_until(lambda: self.frame(caption), timeout, what=f"window {caption!r} to show")

    def wait_frame_gone(self, caption, timeout=5):
        wait_until(lambda: self.frame(caption) is None, timeout,
                   what=f"window {caption!r} to hide")

    def main(self):
        if self._main is None:
            self._main = MainWindow(self.frame("Tikmar"))
        return self._main

    def settle(self):
        """Round trips through the desktop and through the program's
        accessibility bus: input sent before has been delivered and handled
        by then, so a check that nothing changed means something."""
        self.desktop.round_trip()
        # A question only the program's own event loop answers.
        self.main().draw_button().states()

    # -- windows as the desktop shows them --------------------------------

    def windows(self):
        """The program's shown top-level windows, by title."""
        return self.desktop.windows(self.process.pid)

    def window(self, caption, timeout=5):
        return wait_until(lambda: self.windows().get(caption), timeout,
                          what=f"the desktop to show window {caption!r}")

    def wait_window_gone(self, caption, timeout=5):
        wait_until(lambda: caption not in self.windows(), timeout,
                   what=f"the desktop to withdraw window {caption!r}")

    def on_screen(self, node, caption="Tikmar"):
        """A node's rectangle on the screen, in the window with that caption."""
        return self.desktop.on_screen(node.extents(), self.window(caption))

    def wait_active(self, window, timeout=5):
        wait_until(window.is_active, timeout,
                   what=f"{window} to become active with the keyboard focus")

    def activate(self, window):
        """Activates a window as a pager or taskbar does, and waits until it
        has the keyboard focus."""
        window.activate()
        self.wait_active(window)

    # -- input ------------------------------------------------------------

    def click(self, x, y, expect_window=None):
        """A real left click at a screen position.

        The caller waits for the click's effect before the next click: with
        the window manager's click-to-focus grab, a click sent hard on the
        heels of another can reach the program where the pointer is by then.
        """
        if expect_window is not None:
            self.desktop.check_pointer_target(x, y, expect_window)
        self.desktop.click(x, y)

    def click_node(self, node, caption="Tikmar"):
        """Clicks a control of the window with that caption: in its middle,
        or, where another window takes the clicks there, at the point of
        the control nearest its middle that a click reaches (GNOME's frames
        around X11 windows take clicks in their shadow, beyond their edge)."""
        window = self.window(caption)
        covered = None
        for x, y in points_from_middle(self.on_screen(node, caption)):
            try:
                self.click(x, y, expect_window=window)
                return
            except AssertionError as error:
                covered = covered or error
        raise covered

    def keys(self, *keys):
        self.desktop.keys(*keys)

    def type(self, text):
        self.desktop.type(text)

    def choose_menu(self, top, item):
        """Opens a menu of the main window with the pointer and clicks an item."""
        def shown():
            node = self.main().menu_item(top, item)
            return node if node.showing and node.extents().width > 0 else None

        self.wait_settled()
        self.click_node(self.main().menu_item(top))
        entry = wait_until(shown, 5, what=f"menu {top} to open with {item!r}")
        # At robot speed: the click the moment the item shows, or, where the
        # desktop tells, the moment the compositor shows it too.
        x, y = self.on_screen(entry).center()
        wait_until(lambda: self.desktop.menu_shown_at(x, y, self.process.pid), 5,
                   what=f"the desktop to show menu {top}")
        self.desktop.click(x, y)

    def press_menu(self, top, item):
        """Chooses a menu item through its accessible action, unopened."""
        self.main().menu_item(top, item).press()

    def show_menu(self, top):
        """Opens a menu of the menu bar through its accessible action, as a
        screen reader does. On Wayland, Qt makes a menu a popup of its
        window only once the program has had a key or a button from the
        player (the compositor asks for one to grant a popup); a menu opened
        before is a window of its own, wherever the compositor puts it."""
        self.main().menu_item(top).do("ShowMenu")

    # -- the game's verbs -------------------------------------------------
    #
    # Qt answers an accessible "Press" with an animated click that lands
    # about 100 ms later, so every verb waits for its effect.

    def ticket(self):
        return self.main().ticket()

    def drawn(self):
        return self.main().drawn()

    def bank(self):
        return self.main().bank()

    def slot(self):
        return self.main().slot()

    def set_slot(self, slot):
        """Moves the track bar to a slot (from 0) as a screen reader does."""
        self.main().set_slot(slot)
        wait_until(lambda: self.slot() == slot, 5, 0.02, f"the track bar to reach slot {slot}")

    def pick(self, *numbers, by="press", anywhere=False):
        """Picks numbers one after another, each landing before the next:
        pressed as a screen reader does, or clicked with the pointer. Each
        fills the slot the track bar stands on and moves it on; `anywhere`
        waits only for the number on the ticket, for a player whose earlier
        input may still move the track bar."""
        if by == "click":
            # A player clicks once the window a draw may have shown is up.
            self.wait_settled()
        for number in numbers:
            slot = self.slot()
            if by == "click":
                self.click(*self._center_of(number))
            else:
                self.main().number_button(number).press()
            if anywhere:
                wait_until(lambda: str(number) in self.ticket(), 5, 0.01,
                           f"the pick of {number} to reach the ticket")
            else:
                wait_until(lambda: self.slot() == (slot + 1) % 4, 5, 0.01,
                           f"the pick of {number} to move the track bar on from slot {slot}")

    def draw(self, by="press"):
        """A draw that takes place: the bank always changes (80 per hit less
        20). Returns the numbers drawn."""
        bank_before = self.bank()
        if by == "click":
            self.wait_settled()
            self.click(*self._center_of("draw"))
        else:
            self.main().draw_button().press()
        wait_until(lambda: self.bank() != bank_before, 5, 0.01, "the draw to settle")
        return [int(text) for text in self.drawn()]

    def refused_draw(self):
        """The draw an empty bank refuses: the bankrupt window shows."""
        self.main().draw_button().press()
        return self.wait_frame("Bankrot")

    def draw_until_bankrupt(self):
        """Draws until the bank is empty, then the refused draw; returns the
        bankrupt window. An empty ticket loses every draw: five empty the
        bank of 100."""
        while self.bank() != "0":
            self.draw()
        return self.refused_draw()

    def choose(self, path, by="pointer"):
        """Chooses a menu item by its path, "Hra > Nova": with the pointer,
        or pressed through the accessibility bus as a screen reader does."""
        top, item = (part.strip() for part in path.split(">"))
        if by == "pointer":
            self.choose_menu(top, item)
        else:
            self.press_menu(top, item)

    def close(self, caption, how="button"):
        """Closes a window: by its button (the only one, or OK), by the
        desktop's close command (the close box), or by the keyboard's. Waits
        until a secondary window is gone; closing the main window ends the
        program, which the caller waits for."""
        if how == "button":
            frame = self.wait_frame(caption)
            buttons = [b for b in frame.descendants() if b.role == Role.PUSH_BUTTON]
            button = next((b for b in buttons if b.name == "OK"), buttons[0])
            button.press()
        elif how == "close box":
            self.window(caption).close()
        elif how == "keyboard":
            self.activate(self.window(caption))
            self.keys("alt+F4")
        else:
            raise ValueError(f"no way to close a window {how!r}")
        if caption != "Tikmar":
            self.wait_frame_gone(caption)

    def placement(self, caption):
        """A window's frame corner on the screen and its client size."""
        window = self.window(caption)
        client, _ = window.geometry()
        frame_left, _, frame_top, _ = window.frame_extents()
        return (client.x - frame_left, client.y - frame_top, client.width, client.height)

    def _center_of(self, control):
        """Where the pointer clicks a number button or "draw"; read once, the
        main window stays put while a game is clicked through."""
        if self._centers is None:
            main = self.main()
            self._centers = {n: self.on_screen(b).center()
                             for n, b in main.number_buttons().items()}
            self._centers["draw"] = self.on_screen(main.draw_button()).center()
        return self._centers[control]


def points_from_middle(rect, step=3):
    """The points of a rectangle a step apart, its middle first, then the
    others by their distance from it."""
    x, y = rect.center()
    points = [(px, py) for px in range(rect.x + 1, rect.x + rect.width - 1, step)
              for py in range(rect.y + 1, rect.y + rect.height - 1, step)]
    return [(x, y)] + sorted(points, key=lambda p: (p[0] - x) ** 2 + (p[1] - y) ** 2)


def expect_settled(read, expected, what, seconds=2.0):
    """Windows are framed, placed and sized asynchronously by the window
    manager and the toolkit: waits a little for the expected value, then
    fails with the last one read."""
    last = []

    def agreed():
        last[:] = [read()]
        return last[0] == expected

    try:
        wait_until(agreed, seconds, what=what)
    except TimeoutError as timeout:
        raise AssertionError(f"{what}: {last[0] if last else timeout!r}, "
                             f"expected {expected!r}") from None
