# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""weston, headless: no seat and no window list, but frames left to the
programs, as GNOME's compositor leaves them."""

import glob
import os
import re
import shutil
import tempfile

from desktop_base import Rect, wait_until
from desktop_wayland import WaylandDesktop
from protocol import Window

# A view of a top-level window in weston's scene graph: its owner, its title
# and, on a following line, where it is. Weston 10 writes
#   View 0 (role xdg_toplevel, PID 21, surface ID 7, top-level window 'T' of x):
# and weston 16
#   View 3-1-1 (role xdg_toplevel, PID 21, 'top-level window 'T' of x'):
# so only the parts both have are read, in that order.
_TOPLEVEL_VIEW = re.compile(r"^\s*View .*\bPID (\d+),.*top-level window '(.*)' of ", re.MULTILINE)
_POSITION = re.compile(r"^\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)",
                       re.MULTILINE)


def parse_scene_graph(text):
    """[(pid, title, Rect)] of the top-level windows in weston's scene graph;
    a view whose place cannot be read is an error, not a window missing."""
    views = list(_TOPLEVEL_VIEW.finditer(text))
    found = []
    for index, view in enumerate(views):
        end = views[index + 1].start() if index + 1 < len(views) else len(text)
        place = _POSITION.search(text, view.end(), end)
        if place is None:
            raise RuntimeError(f"weston's scene graph gives no place for {view.group(0)!r}")
        x, y, right, bottom = (int(value) for value in place.groups())
        found.append((int(view.group(1)), view.group(2), Rect(x, y, right - x, bottom - y)))
    return found


class WestonWindow(Window):
    """A window as weston's scene graph shows it: its whole surface, the
    frame the program draws included."""

    def __init__(self, desktop, title, place):
        self.desktop = desktop
        self._title = title
        self.place = place

    def title(self):
        return self._title

    def content(self):
        return self.place

    def outer(self):
        return self.place

    def framed(self):
        return True

    def __repr__(self):
        return f"<WestonWindow {self._title!r} at {self.place}>"


class WestonDesktop(WaylandDesktop):
    """weston, headless. No seat and no window list, but it leaves the window
    frames to the programs and can tell where it put each window."""

    kind = "weston"
    draws_frames = False
    FEATURES = frozenset({"wayland", "program_frames"})
    TOOLS = ("weston", "weston-debug", "weston-screenshooter")

    def _start_desktop(self):
        self.compositor_runtime = self._compositor_runtime(None)
        env = dict(self.env)
        env["XDG_RUNTIME_DIR"] = self.compositor_runtime
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        # --debug allows the screenshot and scene-graph clients.
        with self._log("weston") as log:
            weston = self.spawn(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                 "--idle-time=0", f"--width={self.size[0]}", f"--height={self.size[1]}",
                 "--socket=wayland-tikmar"], env=env, stderr=log, stdout=log)
        self._wait_for_socket(self.compositor_runtime, weston, "weston")
        wait_until(lambda: "panel for output" in self._scene_graph(), 15, 0.1,
                   "weston's shell to show its panel")

    def _scene_graph(self):
        return self.run("weston-debug", "scene-graph", env=self.client_env(), check=False)

    def windows(self, pid):
        return {title: WestonWindow(self, title, place)
                for title, place in self.window_places(pid).items()}

    def window_places(self, pid):
        """{title: Rect of the window's surface, frame the program draws included}."""
        return {title: place for owner, title, place in parse_scene_graph(self._scene_graph())
                if owner == pid}

    def round_trip(self):
        self._scene_graph()

    def screenshot(self, path):
        folder = tempfile.mkdtemp(dir=self.workdir)
        self.run("weston-screenshooter", env=self.client_env(), cwd=folder)
        shots = glob.glob(os.path.join(folder, "*.png"))
        if not shots:
            raise RuntimeError("weston-screenshooter wrote nothing")
        shutil.move(shots[0], path)
        shutil.rmtree(folder, ignore_errors=True)
