# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The windows' stored layout as the game's description gives it, read from
layout.json beside this file.

The same table serves the Qt tests (through StoredLayout.h) and the
end-to-end suites, so a window's place or a control's rect is written down
once. The numbers come from the game's description, never from the .ui
files: those are what the tests check.

Windows are named by their process-wide instance, "Form1" (the main window)
to "Form6".

window(name) -> Window(caption, left, top, width, height, outer_width, outer_height)
    left, top: the window's place on the screen, its frame's top-left corner.
    A window is laid out by one size only, the other pair is None:
    width, height: the client area's size (the five secondary windows);
    outer_width, outer_height: the frame's outer size (the main window, whose
    client area is whatever the desktop's frame leaves of it).

controls(name) -> {object name: Control(kind, rect, caption, tab, visible)}
    In the controls' declaration order (the dict keeps it).
    kind: "button", "edit", "slider", "label" or "image".
    rect: (x, y, width, height) in the window's client area; for the main
    window that is the area below the menu bar. A label's rect is the least
    it takes: it may grow to show its text in a wider font.
    caption: the button's or label's caption, the edit box's first text;
    "" for the track bar and the coin images.
    tab: the place in the tab order, -1 for a control that takes no focus.
    visible: False only for the hidden refresh button of the main window.

window_names() -> ["Form1", ..., "Form6"]

    >>> from stored_layout import window, controls
    >>> window("Form3")[:5]
    ('About', 237, 215, 182, 154)
    >>> window("Form1").outer_width, window("Form1").width
    (294, None)
    >>> controls("Form3")["Button2"].rect
    (40, 8, 97, 33)
"""

import functools
import json
from collections import namedtuple
from pathlib import Path

LAYOUT_FILE = Path(__file__).with_name("layout.json")

Window = namedtuple("Window", "caption left top width height outer_width outer_height")
Control = namedtuple("Control", "kind rect caption tab visible")


@functools.lru_cache(maxsize=None)
def _windows():
    with LAYOUT_FILE.open(encoding="utf-8") as file:
        return json.load(file)["windows"]


def _entry(name):
    try:
        return _windows()[name]
    except KeyError:
        raise KeyError(f"{LAYOUT_FILE} has no window {name!r}") from None


def window_names():
    """The windows' names, "Form1" ... "Form6"."""
    return list(_windows())


def window(name):
    """The window's caption, place on the screen and size (see the module's text)."""
    entry = _entry(name)
    return Window(entry["caption"], entry["left"], entry["top"],
                  entry.get("width"), entry.get("height"),
                  entry.get("outer_width"), entry.get("outer_height"))


def controls(name):
    """The window's controls by object name, in their declaration order."""
    return {
        control["name"]: Control(control["kind"], tuple(control["rect"]), control["caption"],
                                 control["tab"], control.get("visible", True))
        for control in _entry(name)["controls"]
    }
