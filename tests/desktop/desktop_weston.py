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

class WestonWindow:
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
        places = {}
        pattern = re.compile(
            r"PID (\d+), surface ID \d+, top-level window '(.*)' of [^\n]*\n"
            r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")
        for match in pattern.finditer(self._scene_graph()):
            if int(match.group(1)) == pid:
                x, y, right, bottom = (int(match.group(i)) for i in range(3, 7))
                places[match.group(2)] = Rect(x, y, right - x, bottom - y)
        return places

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
