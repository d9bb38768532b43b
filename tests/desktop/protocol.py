# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a private desktop provides and what one of its windows offers: the
harness's protocol, which the tests, the benchmark and the screenshot tool
are written against, and which each desktop fills (desktop_x11.py,
desktop_sway.py, ...). What every desktop must have is abstract here; what
only some have is named by a feature (`Desktop.has`) and, here, raises
`Unsupported` on a desktop without it, so a test that needs a feature asks
for it (`@pytest.mark.needs(feature)`) instead of naming desktops.

tests/e2e/test_desktop.py checks a desktop against this protocol with the
real program, before that desktop's suites run."""

import abc


class Unsupported(NotImplementedError):
    """What a desktop without the feature says when asked for it."""


# The features a desktop may have, and what each means to a test.
FEATURES = {
    "input": "a pointer and a keyboard the harness drives (every desktop but weston, "
             "which has no seat)",
    "hold": "a key can be held down for a while (X11)",
    "program_places_windows": "a program places its windows and knows their frames (X11, "
                              "Xwayland)",
    "ewmh": "windows carry X11's hints for window managers and taskbars (types, transients, "
            "icons, Motif hints, size hints)",
    "app_id": "a window names its desktop file (Wayland)",
    "tiling": "the compositor tiles windows unless they float (sway)",
    "private_frames": "the compositor draws the frames and keeps their size to itself (sway, "
                      "KWin)",
    "program_frames": "frames are left to the programs (weston, GNOME)",
    "gnome_session": "programs are told they are on GNOME (XDG_CURRENT_DESKTOP), and Qt 6.5 "
                     "and later draw GNOME's frame",
    "late_text_input_leave": "the compositor tells a program's text input that a window lost "
                             "the keyboard after the window is gone (mutter), which Qt's "
                             "text-input-v3 client warns of",
    "screen_reader": "Orca runs here (it needs an X display)",
    "wayland": "programs are Wayland clients",
    "window_control": "a program's windows can be closed, moved, resized and activated from "
                      "outside, as their user would (every desktop but weston)",
}


class Window(abc.ABC):
    """A program's top-level window as the desktop sees it."""

    @abc.abstractmethod
    def title(self):
        """The caption the desktop shows."""

    @abc.abstractmethod
    def content(self):
        """Where the program's own area lies on the screen (a Rect): the
        surface less any frame the desktop draws around it."""

    @abc.abstractmethod
    def outer(self):
        """The window with its frame, as the player sees it."""

    @abc.abstractmethod
    def framed(self):
        """Whether the window has its frame yet (some desktops show a window
        before its frame is agreed on)."""

    # -- "window_control" ---------------------------------------------------

    def close(self):
        """The desktop's close request, as from the frame's close box."""
        raise Unsupported(f"{type(self).__name__} cannot be closed from outside")

    def move_to(self, x, y):
        raise Unsupported(f"{type(self).__name__} cannot be moved from outside")

    def ask_size(self, width, height):
        """Asks for a content size, as the user's resize of the frame does."""
        raise Unsupported(f"{type(self).__name__} cannot be resized from outside")

    def activate(self):
        raise Unsupported(f"{type(self).__name__} cannot be activated from outside")

    def is_active(self):
        raise Unsupported(f"{type(self).__name__} does not tell whether it is active")

    def grab(self, width, height):
        """The top-left width × height pixels of the content, as rows of
        (r, g, b)."""
        raise Unsupported(f"{type(self).__name__} cannot be grabbed")


class Desktop(abc.ABC):
    """A display server with its window manager or compositor, a session bus
    and (when asked) the accessibility bus, private to one test run. Used as
    a context manager: everything it started ends with it."""

    kind = None
    # QT_QPA_PLATFORM for programs shown here.
    platform = None
    # Whether the window manager or compositor draws the frames; where it
    # does not, a window's surface includes the frame the program draws.
    draws_frames = True
    # What this desktop has or allows, of FEATURES.
    FEATURES = frozenset()
    # The programs it needs on PATH.
    TOOLS = ()

    def has(self, feature):
        return feature in self.FEATURES

    @abc.abstractmethod
    def start(self):
        """Starts the session and returns the desktop once programs can show."""

    @abc.abstractmethod
    def stop(self):
        """Ends every process of the session and removes its files."""

    @abc.abstractmethod
    def program_env(self, accessibility=None):
        """The environment for a program shown on this desktop."""

    @abc.abstractmethod
    def spawn(self, argv, **kwargs):
        """Starts a process of the session (subprocess.Popen's arguments)."""

    @abc.abstractmethod
    def windows(self, pid):
        """The program's shown top-level windows (Window), by title."""

    @abc.abstractmethod
    def round_trip(self):
        """Returns once the desktop has handled everything sent to it before
        (input included)."""

    @abc.abstractmethod
    def on_screen(self, extents, window):
        """A control's accessible extents (a Rect) on the screen, given the
        window it is in."""

    @abc.abstractmethod
    def screenshot(self, path):
        """The whole screen, as a PNG file."""

    def menu_shown_at(self, x, y, pid):
        """Whether the desktop shows a menu of the program at (x, y), where it
        can tell; True where it cannot."""
        return True

    def check_pointer_target(self, x, y, window):
        """Raises AssertionError if (x, y) is covered by another window, where
        the desktop can tell."""

    # -- "input" ------------------------------------------------------------

    def move_pointer(self, x, y):
        raise Unsupported(f"{self.kind} has no pointer")

    def click(self, x, y, button=1):
        raise Unsupported(f"{self.kind} has no pointer")

    def press(self, button=1):
        raise Unsupported(f"{self.kind} has no pointer")

    def release(self, button=1):
        raise Unsupported(f"{self.kind} has no pointer")

    def keys(self, *combos):
        """Presses and releases each key combination ("ctrl+q", "Return")."""
        raise Unsupported(f"{self.kind} has no keyboard")

    def type(self, text):
        raise Unsupported(f"{self.kind} has no keyboard")

    # -- "hold" -------------------------------------------------------------

    def hold(self, key, seconds):
        raise Unsupported(f"{self.kind} cannot hold a key down")
