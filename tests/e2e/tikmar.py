"""Drives the running game from outside: its accessibility tree (AT-SPI), the
X properties of its windows, the window manager and synthetic input.

Needs the desktop's DISPLAY and session bus in os.environ before the first
call; run_e2e.py sees to that.
"""

import os
import subprocess
import time
from dataclasses import dataclass

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from desktop import end_group, wait_until  # noqa: E402

_atspi_ready = False


def _atspi_desktop():
    global _atspi_ready
    desktop = Atspi.get_desktop(0)
    if not _atspi_ready:
        # Read everything fresh from the program: a cache could lag behind a
        # change the test is waiting for.
        desktop.set_cache_mask(Atspi.Cache.NONE)
        Atspi.set_timeout(3000, 10000)
        _atspi_ready = True
    return desktop


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    def relative_to(self, origin):
        return Rect(self.x - origin.x, self.y - origin.y, self.width, self.height)

    def center(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def as_tuple(self):
        return (self.x, self.y, self.width, self.height)


class Node:
    """One accessible object of the program."""

    def __init__(self, accessible):
        self.acc = accessible

    @property
    def role(self):
        return self.acc.get_role_name()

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
        # Screen coordinates: Qt 6.4 reports nonsense sizes for window ones.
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
        raise LookupError(f"no {role} {name!r} under {self.role} {self.name!r}")

    def actions(self):
        return [Atspi.Action.get_action_name(self.acc, i)
                for i in range(Atspi.Action.get_n_actions(self.acc))]

    def do(self, action):
        names = self.actions()
        if action not in names:
            raise LookupError(f"{self.role} {self.name!r} has no action {action!r}: {names}")
        return Atspi.Action.do_action(self.acc, names.index(action))

    def press(self):
        self.do("Press")

    def text(self):
        return Atspi.Text.get_text(self.acc, 0, -1)

    def value(self):
        return Atspi.Value.get_current_value(self.acc)

    def set_value(self, value):
        return Atspi.Value.set_current_value(self.acc, value)

    def __repr__(self):
        return f"<{self.role} {self.name!r}>"


class MainWindow:
    """The main window's controls, read once from its accessibility tree.

    The nodes stay valid for the window's life; their names, texts, values
    and states are read afresh on every call.
    """

    def __init__(self, frame):
        self.frame = frame
        self.client = next(c for c in frame.children() if c.role == "filler")
        self.menubar = next(c for c in frame.children() if c.role == "menu bar")
        self.controls = self.client.children()
        self._numbers = {}
        others = []
        boxes = []
        for control in self.controls:
            role = control.role
            if role == "push button":
                name = control.name
                if name in {str(n) for n in range(1, 41)}:
                    self._numbers[int(name)] = control
                elif control.showing:
                    others.append(control)
            elif role == "text":
                boxes.append((control.extents(), control))
            elif role == "slider":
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

    def menu_item(self, top, item=None):
        top_item = next(c for c in self.menubar.children()
                        if c.role == "menu item" and c.name == top)
        if item is None:
            return top_item
        popup = next(c for c in top_item.children() if c.role == "popup menu")
        return next(c for c in popup.children() if c.role == "menu item" and c.name == item)


class XWindow:
    """A top-level window of the program as the X server and the WM see it."""

    def __init__(self, desktop, xid):
        self.desktop = desktop
        self.xid = xid

    def prop(self, name, fmt=None):
        argv = ["xprop", "-id", self.xid, "-notype"]
        if fmt:
            argv += ["-f", name, fmt, " = $0+"]
        out = self.desktop.x(*argv, name, check=False)
        if not out.strip() or "not found" in out or "no such atom" in out:
            return None
        return out.strip()

    def text_prop(self, name):
        out = self.prop(name)
        if out is None or "=" not in out:
            return None
        value = out.split("=", 1)[1].strip()
        if len(value) >= 2 and value.startswith('"') and value.endswith('"'):
            value = value[1:-1]
        return value

    def cardinals(self, name):
        out = self.prop(name, "32c")
        if out is None or "=" not in out:
            return None
        body = out.split("=", 1)[1].strip()
        return [int(v) for v in body.split(",") if v.strip()] if body else []

    def atoms(self, name):
        out = self.prop(name)
        if out is None or "=" not in out:
            return []
        return [a.strip() for a in out.split("=", 1)[1].split(",") if a.strip()]

    def window_prop(self, name):
        out = self.prop(name)
        if out is None or "#" not in out:
            return None
        return int(out.split("#", 1)[1].split(",")[0].strip(), 16)

    def title(self):
        return self.text_prop("_NET_WM_NAME")

    def wm_name(self):
        return self.text_prop("WM_NAME")

    def pid(self):
        values = self.cardinals("_NET_WM_PID")
        return values[0] if values else None

    def normal_hints(self):
        out = self.desktop.x("xprop", "-id", self.xid, "WM_NORMAL_HINTS", check=False)
        hints = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("minimum size", "maximum size"):
                if line.startswith(f"program specified {key}:"):
                    width, height = line.split(":", 1)[1].split(" by ")
                    hints[key] = (int(width), int(height))
        return hints

    def geometry(self):
        """Client area on the screen, as xwininfo reports it."""
        out = self.desktop.x("xwininfo", "-id", self.xid)
        fields = {}
        for line in out.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                fields[key.strip()] = value.strip()
        return Rect(int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                    int(fields["Width"]), int(fields["Height"])), fields.get("Map State")

    def frame_extents(self):
        values = self.cardinals("_NET_FRAME_EXTENTS")
        return tuple(values) if values else None  # left, right, top, bottom

    def toplevel(self):
        """The window manager's frame around this window, a child of the root."""
        current = self.xid
        for _ in range(10):
            out = self.desktop.x("xwininfo", "-tree", "-id", current)
            root = out.split("Root window id:", 1)[1].split()[0]
            parent = out.split("Parent window id:", 1)[1].split()[0]
            if parent == root:
                return int(current, 16)
            current = parent
        raise RuntimeError(f"no top-level frame found above {self.xid}")

    def close_by_wm(self):
        """The window manager's close command, as from the title bar."""
        self.desktop.x("wmctrl", "-i", "-c", self.xid)

    def __repr__(self):
        return f"<XWindow {self.xid}>"


class Tikmar:
    """One run of the real program on the test desktop."""

    def __init__(self, desktop, program):
        self.desktop = desktop
        self.program = program
        self.process = None
        self.stderr_path = os.path.join(desktop.workdir, "tikmar-stderr.log")
        self.started_at = None
        self.launched_wall_clock = None
        self._app = None
        self._main = None

    # -- life cycle -------------------------------------------------------

    def start(self, timeout=15):
        env = dict(self.desktop.env)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        self.launched_wall_clock = time.time()
        with open(self.stderr_path, "wb") as stderr:
            self.process = self.desktop.spawn([self.program], env=env, stderr=stderr,
                                               stdout=subprocess.DEVNULL)
        self.started_at = time.monotonic()
        self._app = None
        self._main = None
        wait_until(lambda: self.app() is not None, timeout, 0.05, "the program on the AT-SPI bus")
        wait_until(lambda: self.frame("Tikmar"), timeout, 0.05, "the main window to show")
        wait_until(lambda: len(self.x_windows()) >= 1, timeout, 0.05, "the main X window to map")
        return self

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

    def stderr(self):
        with open(self.stderr_path, "rb") as handle:
            return handle.read().decode(errors="replace")

    # -- accessibility ----------------------------------------------------

    def app(self):
        if self._app is None:
            desktop = _atspi_desktop()
            for i in range(desktop.get_child_count()):
                candidate = desktop.get_child_at_index(i)
                try:
                    if candidate is not None and candidate.get_process_id() == self.process.pid:
                        self._app = Node(candidate)
                        break
                except GLib.Error:
                    continue
        return self._app

    def frames(self):
        """Windows showing now, by caption."""
        return {node.name: node for node in self.app().children()
                if node.role in ("frame", "dialog", "window") and node.showing}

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

    # -- X windows ------------------------------------------------------

    def x_windows(self):
        """The program's managed, mapped top-level windows, by WM_NAME."""
        out = self.desktop.x("xprop", "-root", "_NET_CLIENT_LIST", check=False)
        if "#" not in out:
            return {}
        windows = {}
        for xid in (v.strip() for v in out.split("#", 1)[1].split(",")):
            window = XWindow(self.desktop, xid)
            if window.pid() == self.process.pid:
                windows[window.wm_name()] = window
        return windows

    def x_window(self, caption, timeout=5):
        return wait_until(lambda: self.x_windows().get(caption), timeout,
                          what=f"X window {caption!r}")

    def wait_x_window_gone(self, caption, timeout=5):
        wait_until(lambda: caption not in self.x_windows(), timeout,
                   what=f"X window {caption!r} to be withdrawn")

    # -- input ------------------------------------------------------------

    def click(self, x, y, expect_window=None):
        """A real left click at a screen position.

        The caller waits for the click's effect before the next click: with
        the window manager's click-to-focus grab, a click sent hard on the
        heels of another can reach the program where the pointer is by then.
        """
        if expect_window is None:
            self.desktop.x("xdotool", "mousemove", str(x), str(y), "click", "--delay", "0", "1")
            return
        self.desktop.x("xdotool", "mousemove", str(x), str(y))
        under = self.window_under_pointer()
        if under not in (int(expect_window.xid, 16), expect_window.toplevel()):
            raise AssertionError(
                f"({x}, {y}) is covered: the pointer is over window {under:#x}, "
                f"not {expect_window.xid} or its frame")
        self.desktop.x("xdotool", "click", "--delay", "0", "1")

    def window_under_pointer(self):
        out = self.desktop.x("xdotool", "getmouselocation", "--shell")
        fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(fields["WINDOW"])

    def keys(self, *keys):
        self.desktop.x("xdotool", "key", "--delay", "30", *keys)

    def activate(self, window):
        """Activates a window as a pager or taskbar does, and waits until it
        has the keyboard focus."""
        self.desktop.x("xdotool", "windowactivate", window.xid, check=False)
        self.wait_active(window)

    def wait_active(self, window, timeout=5):
        target = int(window.xid, 16)

        def active():
            focus = self.desktop.x("xdotool", "getwindowfocus", check=False).strip()
            return self.active_window() == target and focus == str(target)

        wait_until(active, timeout, what=f"{window} to become active with the keyboard focus")

    def active_window(self):
        out = self.desktop.x("xprop", "-root", "_NET_ACTIVE_WINDOW", check=False)
        return int(out.split("#", 1)[1].split(",")[0], 16) if "#" in out else None

    def choose_menu(self, top, item):
        """Opens a menu of the main window with the mouse and clicks an item."""
        main_x = self.x_window("Tikmar")
        menu = self.main().menu_item(top)
        self.click(*menu.extents().center(), expect_window=main_x)
        entry = wait_until(
            lambda: (lambda n: n if n.showing and n.extents().width > 0 else None)(
                self.main().menu_item(top, item)),
            5, what=f"menu {top} to open with {item!r}")
        self.desktop.x("xdotool", "mousemove", *map(str, entry.extents().center()))
        self.desktop.x("xdotool", "click", "--delay", "0", "1")

    def press_menu(self, top, item):
        """Chooses a menu item through its accessible action, unopened."""
        self.main().menu_item(top, item).press()
