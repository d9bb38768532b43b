# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""KWin, KDE Plasma's compositor, drawing into a window on a private Xvfb:
the Xvfb gives it a pointer and a keyboard (xdotool there) and screenshots
(KWin's own screenshots need OpenGL, which a machine without a GPU lacks).
Its windows are read and handled through KWin's scripting, whose scripts
answer the harness over D-Bus. Programs run natively on Wayland
(KWinDesktop) or as X11 clients of KWin's Xwayland (KWinXWaylandDesktop)."""

import json
import os
import subprocess

from gi.repository import GLib

from desktop_base import COMMAND_TIMEOUT, wait_until
from desktop_dbus import ANSWERS, ANSWERS_PATH, SessionBus
from desktop_wayland import ScriptedWindow, WaylandDesktop, script_rect
from desktop_x11 import XdotoolInput, start_xvfb
from desktop_xwayland import XWaylandPrograms

SOCKET = "wayland-tikmar"

# No animations: a window is where it goes at once.
KDEGLOBALS = """\
[KDE]
AnimationDurationFactor=0
"""

# A script's value goes back to the harness as JSON.
_ANSWER = "callDBus(%s, %s, %s, 'Answer', %s, JSON.stringify(%s));"

_WINDOWS = """
(() => {
  const rect = r => ({x: Math.round(r.x), y: Math.round(r.y),
                      width: Math.round(r.width), height: Math.round(r.height)});
  return workspace.windowList()
    .filter(w => w.pid === %d && w.managed && !w.deleted && !w.popupWindow)
    .map(w => ({id: w.internalId.toString(), pid: w.pid, title: w.captionNormal,
                app_id: w.desktopFileName, frame: rect(w.frameGeometry),
                client: rect(w.clientGeometry), active: w.active, border: !w.noBorder}));
})()"""

_ON_WINDOW = """
(() => {
  const w = workspace.windowList().find(w => w.internalId.toString() === %s);
  if (!w)
    return false;
  %s;
  return true;
})()"""

# The window a click at a point reaches.
_WINDOW_AT = """
(() => {
  const found = workspace.windowAt({x: %d, y: %d}, 1);
  return found.length ? found[0].captionNormal : null;
})()"""

# Whether the topmost window at a point is a menu of a program.
_MENU_AT = """
(() => {
  const found = workspace.windowAt({x: %d, y: %d}, 1);
  return found.length > 0 && found[0].pid === %d && found[0].popupWindow;
})()"""

class KWinWindow(ScriptedWindow):
    """A Wayland program's window as KWin sees it, in the frame KWin draws
    (Breeze) and keeps to itself."""

    def content(self):
        return script_rect(self.info["client"])

    def framed(self):
        return self.info["border"]

    def _do(self, code):
        if not self.desktop.script(_ON_WINDOW % (json.dumps(self.id), code)):
            raise RuntimeError(f"{self} is gone")

    def close(self):
        """KWin's close request, as from the title bar's close box."""
        self._do("w.closeWindow()")

    def move_to(self, x, y):
        self._do(f"w.frameGeometry = {{x: {int(x)}, y: {int(y)}, "
                 f"width: w.frameGeometry.width, height: w.frameGeometry.height}}")

    def _set_frame(self, x, y, width, height):
        self._do(f"w.frameGeometry = {{x: {x}, y: {y}, width: {width}, height: {height}}}")

    def activate(self):
        self._do("workspace.activeWindow = w")

    def is_active(self):
        window = self.refreshed()
        return bool(window and window.info["active"])



class KWinDesktop(XdotoolInput, WaylandDesktop):
    """KWin on a private Xvfb, with Breeze frames."""

    kind = "kwin"
    FEATURES = frozenset({"wayland", "app_id", "private_frames", "input", "window_control"})
    TOOLS = ("kwin_wayland", "Xvfb", "xdotool", "import", "convert")
    xwayland = False

    def __init__(self, accessibility=True, size=(1280, 800), colours=""):
        super().__init__(accessibility, size)
        # Plasma's colours (kdeglobals' groups), for KWin's frames as well.
        self.colours = colours
        self.bus = None
        self.host = None
        self.scripts = 0

    def _start_display(self):
        # The host display is KWin's alone: programs never see it.
        self.host = start_xvfb(self, "xvfb", self.size)
        os.makedirs(self.env["XDG_CONFIG_HOME"])
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "kdeglobals"), "w") as handle:
            handle.write(KDEGLOBALS + self.colours)
        # What a Plasma session tells its programs. (KDE_FULL_SESSION and
        # KDE_SESSION_VERSION together make this KWin crash at start.)
        self.env.update(XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland")

    def _start_desktop(self):
        self.compositor_runtime = self.env["XDG_RUNTIME_DIR"]
        self.bus = SessionBus(self.env["DBUS_SESSION_BUS_ADDRESS"])
        self.bus.update_activation_environment({"WAYLAND_DISPLAY": SOCKET})
        argv = ["kwin_wayland", "--x11-display", self.host, "--width", str(self.size[0]),
                "--height", str(self.size[1]), "--no-lockscreen", "--socket", SOCKET]
        if self.xwayland:
            self._x11_sockets_folder()
            # KWin starts Xwayland when its first client comes, and tells
            # where only to the programs it starts itself: this one tells
            # the harness.
            self.reported = os.path.join(self.workdir, "kwin-session")
            argv += ["--xwayland",
                     f"sh -c 'printf \"%s\\n%s\\n\" \"$DISPLAY\" \"$XAUTHORITY\" "
                     f"> {self.reported}.new && mv {self.reported}.new {self.reported}'"]
        with self._log("kwin") as log:
            kwin = self.spawn(argv, stdout=log, stderr=log)
        self._wait_for_socket(self.compositor_runtime, kwin, "kwin")

        def ready():
            if kwin.poll() is not None:
                raise RuntimeError("kwin_wayland ended: " + self.read_log("kwin"))
            return self.bus.has_owner("org.kde.KWin")

        wait_until(ready, 15, 0.05, "KWin on the session bus")
        # The pointer starts where no window will be.
        self.move_pointer(self.size[0] - 1, self.size[1] - 1)

    def on_display(self, *argv, **kwargs):
        """Runs a tool on KWin's host display, whose pointer and keyboard
        are KWin's."""
        env = dict(self.env)
        env["DISPLAY"] = self.host
        env.pop("XAUTHORITY", None)
        return self.run(*argv, env=env, **kwargs)

    def script(self, expression):
        """Evaluates JavaScript in KWin's scripting; its value, from JSON."""
        self.scripts += 1
        name = f"tikmar{self.scripts}"
        path = os.path.join(self.workdir, name + ".js")
        token = self.bus.expect_answer()
        with open(path, "w") as handle:
            handle.write(_ANSWER % (json.dumps(self.bus.name), json.dumps(ANSWERS_PATH),
                                    json.dumps(ANSWERS), json.dumps(token), expression))
        scripting = ("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting")
        number = self.bus.call(*scripting, "loadScript", GLib.Variant("(ss)", (path, name)),
                               "(i)")[0]
        try:
            # Returns once the script has run.
            self.bus.call("org.kde.KWin", f"/Scripting/Script{number}", "org.kde.kwin.Script",
                          "run")
            return json.loads(self.bus.answer(token, what="KWin's script to answer"))
        finally:
            self.bus.call(*scripting, "unloadScript", GLib.Variant("(s)", (name,)), "(b)")
            os.remove(path)

    def windows(self, pid):
        return {info["title"]: KWinWindow(self, info)
                for info in self.script(_WINDOWS % int(pid))}

    def round_trip(self):
        # A script's run takes KWin's main loop round more than once: the
        # input before it (read from the host display) is handled by then.
        self.script("true")

    def menu_shown_at(self, x, y, pid):
        return self.script(_MENU_AT % (x, y, pid))

    def check_pointer_target(self, x, y, window):
        found = self.script(_WINDOW_AT % (x, y))
        if found != window.title():
            raise AssertionError(f"({x}, {y}) is covered: the pointer is over window "
                                 f"{found!r}, not {window.title()!r}")

    def screenshot(self, path):
        self.on_display("import", "-window", "root", path)

    def grab_area(self, rect):
        """The pixels of an area of the screen, as raw RGB."""
        return subprocess.run(
            ["import", "-display", self.host, "-window", "root", "-crop",
             f"{rect.width}x{rect.height}+{rect.x}+{rect.y}", "+repage", "-depth", "8", "rgb:-"],
            env=self.env, capture_output=True, check=True, timeout=COMMAND_TIMEOUT).stdout

    def stop(self):
        if self.bus is not None:
            self.bus.close()
            self.bus = None
        super().stop()


class KWinXWaylandDesktop(XWaylandPrograms, KWinDesktop):
    """KWin with its Xwayland, programs as X11 clients: KWin is their
    window manager and draws their frames."""

    kind = "kwin-xwayland"
    FEATURES = frozenset({"program_places_windows", "ewmh", "input", "window_control"})
    TOOLS = KWinDesktop.TOOLS + ("Xwayland", "xprop", "xwininfo", "wmctrl")
    xwayland = True

    def _start_desktop(self):
        super()._start_desktop()

        def reported():
            with open(self.reported) as handle:
                return handle.read().split("\n")[:2]

        display, authority = wait_until(lambda: os.path.exists(self.reported) and reported(),
                                        10, 0.05, "KWin to tell its X11 display")
        self.env["DISPLAY"] = display
        if authority:
            self.env["XAUTHORITY"] = authority
