# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""GNOME Shell, headless, as a GNOME session gives it to programs: driven
through the shell itself (org.gnome.Shell.Eval, which --unsafe-mode opens
to the harness) for its windows, a pointer and keyboard of its own, and
screenshots. Programs run natively on Wayland (GnomeDesktop) or as X11
clients of the shell's Xwayland (GnomeXWaylandDesktop)."""

import json
import os
import subprocess

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from desktop_base import COMMAND_TIMEOUT, Rect, wait_until  # noqa: E402
from desktop_dbus import SessionBus  # noqa: E402
from desktop_wayland import ScriptedWindow, WaylandDesktop  # noqa: E402
from desktop_xwayland import XWaylandPrograms  # noqa: E402

SOCKET = "wayland-tikmar"
XSETTINGS = "/usr/libexec/gsd-xsettings"

# GNOME's settings as the session starts with them, in a file the desktop
# owns: no animations, no screen lock or idle blanking, no banners, no hot
# corner or edge tiling that a pointer running over the screen could set off.
SETTINGS = """\
[org/gnome/desktop/interface]
enable-animations=false
enable-hot-corners=false
toolkit-accessibility=true

[org/gnome/desktop/session]
idle-delay=uint32 0

[org/gnome/desktop/screensaver]
lock-enabled=false
idle-activation-enabled=false

[org/gnome/desktop/notifications]
show-banners=false

[org/gnome/mutter]
edge-tiling=false
"""

# Window types of menus and tooltips: parts of a window, not windows.
_WINDOWS = """
(() => {
  const Meta = imports.gi.Meta;
  const parts = [Meta.WindowType.DROPDOWN_MENU, Meta.WindowType.POPUP_MENU,
                 Meta.WindowType.TOOLTIP, Meta.WindowType.COMBO, Meta.WindowType.DND];
  const rect = r => ({x: r.x, y: r.y, width: r.width, height: r.height});
  return global.get_window_actors().map(actor => actor.meta_window)
    .filter(w => w.get_pid() === %d && !w.is_override_redirect()
                 && !parts.includes(w.get_window_type()))
    .map(w => ({id: w.get_id(), pid: w.get_pid(), title: w.get_title(),
                app_id: w.get_wm_class(), frame: rect(w.get_frame_rect()),
                focus: w.has_focus()}));
})()"""

# Runs code on one window, by its id.
_ON_WINDOW = """
(() => {
  const w = global.get_window_actors().map(actor => actor.meta_window)
    .find(w => w.get_id() === %d);
  if (!w)
    throw new Error('no such window');
  %s;
  return true;
})()"""

# The window a click at a point reaches: the topmost whose frame holds it.
_WINDOW_AT = """
(() => {
  const shown = global.get_window_actors().filter(actor => actor.visible).reverse();
  for (const actor of shown) {
    const w = actor.meta_window, r = w.get_frame_rect();
    if (%d >= r.x && %d < r.x + r.width && %d >= r.y && %d < r.y + r.height)
      return w.get_title();
  }
  return null;
})()"""

# Whether the topmost window at a point is a menu of a program.
_MENU_AT = """
(() => {
  const Meta = imports.gi.Meta;
  const menus = [Meta.WindowType.DROPDOWN_MENU, Meta.WindowType.POPUP_MENU];
  const shown = global.get_window_actors().filter(actor => actor.visible).reverse();
  for (const actor of shown) {
    const w = actor.meta_window, r = w.get_frame_rect();
    if (%d >= r.x && %d < r.x + r.width && %d >= r.y && %d < r.y + r.height)
      return w.get_pid() === %d && menus.includes(w.get_window_type());
  }
  return false;
})()"""

# A frame of the screen drawn, then two passes of the compositor's main loop
# with nothing else to do: the input and the requests of its clients that
# came before have been handled, and what they changed is on the screen,
# where the compositor also finds the window under the pointer (a window
# moved takes clicks at its new place only from its next frame on).
_IDLE = """
new Promise(resolve => {
  const idle = () => GLib.idle_add(GLib.PRIORITY_LOW, () => {
    GLib.idle_add(GLib.PRIORITY_LOW, () => { resolve(true); return GLib.SOURCE_REMOVE; });
    return GLib.SOURCE_REMOVE;
  });
  let waiting = true;
  const done = () => {
    if (!waiting)
      return;
    waiting = false;
    global.stage.disconnect(handler);
    idle();
  };
  const handler = global.stage.connect('after-paint', done);
  global.stage.queue_redraw();
  // A screen that draws nothing more ends the wait too.
  GLib.timeout_add(GLib.PRIORITY_DEFAULT, 500, () => { done(); return GLib.SOURCE_REMOVE; });
})"""

# A pointer and a keyboard of the harness's, made once in the shell. An
# event sent in the same call that makes a device is lost.
_DEVICES = """
(() => {
  const Clutter = imports.gi.Clutter;
  const seat = Clutter.get_default_backend().get_default_seat();
  global._tikmarPointer ??= seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
  global._tikmarKeyboard ??= seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
  return true;
})()"""

_INPUT = """
(() => {
  const Clutter = imports.gi.Clutter;
  const pointer = global._tikmarPointer, keyboard = global._tikmarKeyboard;
  const now = () => GLib.get_monotonic_time();
  const key = (name, state) => {
    const value = typeof name === 'number' ? name : Clutter['KEY_' + name];
    if (value === undefined)
      throw new Error('no key ' + name);
    keyboard.notify_keyval(now(), value, state);
  };
  const DOWN = Clutter.KeyState.PRESSED, UP = Clutter.KeyState.RELEASED;
  const PRESS = Clutter.ButtonState.PRESSED, RELEASE = Clutter.ButtonState.RELEASED;
  %s;
})()"""

# xdotool's names for modifiers, as GNOME's keyboard has them.
MODIFIERS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L", "super": "Super_L"}


def _key_names(combo):
    return [MODIFIERS.get(part, part) for part in combo.split("+")]


def _keyval(character):
    # X keysyms: Latin-1 as its code point, the rest of Unicode above 0x1000000.
    code = ord(character)
    return code if code < 0x100 else 0x1000000 + code


def own_size(pid, title):
    """The size of the program's own window with that title, as it tells
    assistive technologies, or None. Qt's accessible window is the window
    inside any frame Qt draws around it."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        try:
            if app is None or app.get_process_id() != pid:
                continue
            for child in range(app.get_child_count()):
                window = app.get_child_at_index(child)
                states = window.get_state_set()
                if window.get_name() == title and states.contains(Atspi.StateType.SHOWING):
                    size = window.get_extents(Atspi.CoordType.SCREEN)
                    return size.width, size.height
        except GLib.Error:
            continue
    return None


class GnomeWindow(ScriptedWindow):
    """A Wayland program's window as GNOME Shell sees it. The shell knows
    the window as the program draws it, Qt's frame included (its shadow
    not); the program's own part of it lies inside that frame."""

    def content(self):
        """The frame Qt draws has a border on each side, as wide below as on
        the sides, and a title bar on top: what is left of the window
        around the program's own size."""
        outer = self.outer()
        size = own_size(self.pid, self.title())
        if size is None:
            return outer
        width, height = size
        side = (outer.width - width) // 2
        top = outer.height - height - side
        return Rect(outer.x + side, outer.y + top, width, height)

    def framed(self):
        # Qt draws the frame with the window's first picture.
        return True

    def _do(self, code):
        self.desktop.eval(_ON_WINDOW % (self.id, code))

    def close(self):
        """The shell's close request, as from the title bar's close box."""
        self._do("w.delete(global.get_current_time())")

    def move_to(self, x, y):
        self._do(f"w.move_frame(true, {int(x)}, {int(y)})")

    def _set_frame(self, x, y, width, height):
        self._do(f"w.move_resize_frame(true, {x}, {y}, {width}, {height})")

    def activate(self):
        self._do("Main.activateWindow(w)")

    def is_active(self):
        window = self.refreshed()
        return bool(window and window.info["focus"])



class GnomeDesktop(WaylandDesktop):
    """GNOME Shell, headless, in a session of its own: its settings, a
    system bus of its own (the shell will not start without one), and the
    desktop portal, from which Qt's GNOME frame takes its buttons."""

    kind = "gnome"
    draws_frames = False
    FEATURES = frozenset({"wayland", "app_id", "program_frames", "gnome_session",
                          "late_text_input_leave", "input", "window_control"})
    TOOLS = ("gnome-shell", "convert")
    xwayland = False

    def __init__(self, accessibility=True, size=(1280, 800)):
        super().__init__(accessibility, size)
        self.bus = None
        self.shell = None

    def _start_display(self):
        # Before the session bus, whose services (the settings, the
        # portal) inherit it: what a GNOME session tells its programs.
        settings = os.path.join(self.env["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(settings)
        with open(os.path.join(settings, "keyfile"), "w") as handle:
            handle.write(SETTINGS)
        self.env.update(GSETTINGS_BACKEND="keyfile", XDG_CURRENT_DESKTOP="GNOME",
                        XDG_SESSION_TYPE="wayland")
        system_bus = os.path.join(self.workdir, "system-bus")
        with self._log("system-bus") as log:
            self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                        "--address=unix:path=" + system_bus], stderr=log)
        wait_until(lambda: os.path.exists(system_bus), 10, what="the system bus socket")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = "unix:path=" + system_bus

    def _start_desktop(self):
        self.compositor_runtime = self.env["XDG_RUNTIME_DIR"]
        self.bus = SessionBus(self.env["DBUS_SESSION_BUS_ADDRESS"])
        # gnome-session would tell D-Bus; the shell alone does not.
        self.bus.update_activation_environment({"WAYLAND_DISPLAY": SOCKET})
        argv = ["gnome-shell", "--wayland", "--headless", "--unsafe-mode",
                f"--wayland-display={SOCKET}", "--virtual-monitor",
                f"{self.size[0]}x{self.size[1]}"]
        if self.xwayland:
            self._x11_sockets_folder()
        else:
            argv.append("--no-x11")
        with self._log("gnome-shell") as log:
            self.shell = self.spawn(argv, stdout=log, stderr=log)
        self._wait_for_socket(self.compositor_runtime, self.shell, "gnome-shell")

        def started():
            if self.shell.poll() is not None:
                raise RuntimeError("gnome-shell ended: " + self.read_log("gnome-shell"))
            return self.eval("Main.layoutManager._startingUp") is False

        wait_until(started, 30, 0.1, "GNOME Shell to start")
        # A session starts in the overview.
        self.eval("Main.overview.hide()")
        self.eval(_DEVICES)
        self.round_trip()
        # Qt's GNOME frame asks the portal for its buttons: start it now,
        # so that no program waits for it.
        self.bus.call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                      "org.freedesktop.portal.Settings", "ReadOne",
                      GLib.Variant("(ss)", ("org.gnome.desktop.wm.preferences", "button-layout")),
                      "(v)", timeout=30)

    def eval(self, code):
        """Runs JavaScript in the shell; its value (awaited), from JSON."""
        ok, text = self.bus.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                 GLib.Variant("(s)", (code,)), "(bs)")
        if not ok:
            raise RuntimeError(f"GNOME Shell could not run {code!r}: {text}")
        return json.loads(text) if text else None

    def windows(self, pid):
        return {info["title"]: GnomeWindow(self, info)
                for info in self.eval(_WINDOWS % int(pid))}

    def round_trip(self):
        self.eval(_IDLE)

    def menu_shown_at(self, x, y, pid):
        return self.eval(_MENU_AT % (x, x, y, y, pid))

    def check_pointer_target(self, x, y, window):
        found = self.eval(_WINDOW_AT % (x, x, y, y))
        if found != window.title():
            raise AssertionError(f"({x}, {y}) is covered: the pointer is over window "
                                 f"{found!r}, not {window.title()!r}")

    # Input, as a user's pointer and keyboard give it; each call returns
    # once the shell has handled it.
    def _input(self, code):
        self.eval(_INPUT % code)
        self.round_trip()

    def move_pointer(self, x, y):
        self._input(f"pointer.notify_absolute_motion(now(), {x}, {y})")

    def click(self, x, y, button=1):
        self._input(f"pointer.notify_absolute_motion(now(), {x}, {y}); "
                    f"pointer.notify_button(now(), {button}, PRESS); "
                    f"pointer.notify_button(now(), {button}, RELEASE)")

    def press(self, button=1):
        self._input(f"pointer.notify_button(now(), {button}, PRESS)")

    def release(self, button=1):
        self._input(f"pointer.notify_button(now(), {button}, RELEASE)")

    def keys(self, *combos):
        steps = []
        for combo in combos:
            names = _key_names(combo)
            steps += [f"key({json.dumps(name)}, DOWN)" for name in names]
            steps += [f"key({json.dumps(name)}, UP)" for name in reversed(names)]
        self._input("; ".join(steps))

    def type(self, text):
        self._input("; ".join(f"key({_keyval(c)}, DOWN); key({_keyval(c)}, UP)" for c in text))

    def screenshot(self, path):
        self._shoot("Screenshot", (False, False, os.path.abspath(path)), "(bbs)")

    def grab_area(self, rect):
        """The pixels of an area of the screen, as raw RGB."""
        path = os.path.join(self.workdir, "grab.png")
        self._shoot("ScreenshotArea", (rect.x, rect.y, rect.width, rect.height, False, path),
                    "(iiiibs)")
        return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                              check=True, timeout=COMMAND_TIMEOUT).stdout

    def _shoot(self, method, arguments, signature):
        ok, _ = self.bus.call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                              "org.gnome.Shell.Screenshot", method,
                              GLib.Variant(signature, arguments), "(bs)")
        if not ok:
            raise RuntimeError(f"GNOME Shell took no screenshot ({method})")

    def stop(self):
        if self.bus is not None:
            self.bus.close()
            self.bus = None
        super().stop()


class GnomeXWaylandDesktop(XWaylandPrograms, GnomeDesktop):
    """GNOME Shell with its Xwayland, programs as X11 clients: the shell is
    their window manager and draws their frames."""

    kind = "gnome-xwayland"
    FEATURES = frozenset({"program_places_windows", "ewmh", "gnome_session", "input",
                          "window_control"})
    TOOLS = ("gnome-shell", "Xwayland", "convert", "xprop", "xwininfo", "wmctrl", "xdotool",
             "import")
    xwayland = True

    def _start_desktop(self):
        super()._start_desktop()
        # Outside a systemd unit the shell starts Xwayland with itself, and
        # tells its own environment where.
        display, authority = self.eval("[GLib.getenv('DISPLAY'), GLib.getenv('XAUTHORITY')]")
        if not display:
            raise RuntimeError("GNOME Shell started no Xwayland")
        self.env["DISPLAY"] = display
        if authority:
            self.env["XAUTHORITY"] = authority
        # A session starts GNOME's settings for X11 programs once Xwayland
        # runs: the frames the shell draws around them take their buttons
        # from there (GNOME's own layout, a close box alone).
        with self._log("xsettings") as log:
            self.spawn([XSETTINGS], stdout=log, stderr=log)
        wait_until(lambda: self.bus.has_owner("org.gnome.SettingsDaemon.XSettings"), 15, 0.05,
                   "GNOME's X11 settings")
        self.round_trip()
