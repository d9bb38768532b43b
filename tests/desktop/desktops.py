# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Private desktops for driving the real program from outside.

One harness for the end-to-end tests, the desktop benchmark and the
screenshots. A desktop is a display server with its window manager or
compositor, a D-Bus session and (when asked) the accessibility bus, all in a
folder of its own:

- XDesktop (desktop_x11.py): Xvfb and openbox;
- SwayDesktop (desktop_sway.py): sway, headless, with a long-lived virtual
  pointer and keyboard (tikmar_wl_input), since a headless seat has no input
  devices;
- WestonDesktop (desktop_weston.py): weston, headless; it has no seat at all,
  but it leaves the window frames to the programs, as GNOME's compositor
  does;
- GnomeDesktop and GnomeXWaylandDesktop (desktop_gnome.py): GNOME Shell,
  headless, driven through the shell itself, with programs natively on
  Wayland or as X11 clients of its Xwayland;
- KWinDesktop and KWinXWaylandDesktop (desktop_kwin.py): KWin, drawing into
  a private Xvfb (which gives it a pointer, a keyboard and screenshots),
  driven through its scripting, with programs natively on Wayland or as X11
  clients of its Xwayland.

What they share is in desktop_base.py (and desktop_wayland.py,
desktop_xwayland.py, and desktop_dbus.py for those driven through D-Bus).

A session's processes end with it, even when a run failed half way or the
harness itself was killed: those started here with the harness and with the
session's stop, the rest with the session's buses and display
(desktop_base.py). Every wait is bounded.

Needs Debian's Python (/usr/bin/python3) only for what the callers import.
"""

import shutil

from desktop_base import PrivateDesktop, Rect, end_group, wait_until
from desktop_gnome import GnomeDesktop, GnomeXWaylandDesktop
from desktop_kwin import KWinDesktop, KWinXWaylandDesktop
from desktop_sway import MAIN_WINDOW_FLOATS, SwayDesktop, SwayWindow
from desktop_weston import WestonDesktop, WestonWindow
from desktop_x11 import XDesktop, XWindow

__all__ = ["DESKTOPS", "MAIN_WINDOW_FLOATS", "GnomeDesktop", "GnomeXWaylandDesktop",
           "KWinDesktop", "KWinXWaylandDesktop", "PrivateDesktop", "Rect", "SwayDesktop",
           "SwayWindow", "WestonDesktop", "WestonWindow", "XDesktop", "XWindow", "end_group",
           "missing_tools", "wait_until"]

DESKTOPS = {desktop.kind: desktop
            for desktop in (XDesktop, SwayDesktop, WestonDesktop, GnomeDesktop,
                            GnomeXWaylandDesktop, KWinDesktop, KWinXWaylandDesktop)}


def missing_tools(kind):
    base = ("dbus-daemon", "dbus-send")
    return [tool for tool in base + DESKTOPS[kind].TOOLS if shutil.which(tool) is None]
