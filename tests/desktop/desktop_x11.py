# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""X11: Xvfb and openbox, and a window as they see it."""

import os
import select
import subprocess
import time

from desktop_base import COMMAND_TIMEOUT, PrivateDesktop, Rect, rgb_rows, wait_until
from protocol import Window

class XWindow(Window):
    """A top-level window as the X server and the window manager see it."""

    def __init__(self, desktop, xid):
        self.desktop = desktop
        self.xid = xid

    def prop(self, name, fmt=None):
        argv = ["xprop", "-id", self.xid, "-notype"]
        if fmt:
            argv += ["-f", name, fmt, " = $0+"]
        out = self.desktop.run(*argv, name, check=False)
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
        out = self.desktop.run("xprop", "-id", self.xid, "WM_NORMAL_HINTS", check=False)
        hints = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("minimum size", "maximum size"):
                if line.startswith(f"program specified {key}:"):
                    width, height = line.split(":", 1)[1].split(" by ")
                    hints[key] = (int(width), int(height))
        return hints

    def geometry(self):
        """Client area on the screen and map state, as xwininfo reports them."""
        out = self.desktop.run("xwininfo", "-id", self.xid)
        fields = {}
        for line in out.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                fields[key.strip()] = value.strip()
        return Rect(int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                    int(fields["Width"]), int(fields["Height"])), fields.get("Map State")

    def content(self):
        """The window's own area on the screen, frame excluded."""
        return self.geometry()[0]

    def outer(self):
        """The window with the frame the window manager tells it has."""
        content = self.content()
        left, right, top, bottom = self.frame_extents() or (0, 0, 0, 0)
        return Rect(content.x - left, content.y - top, content.width + left + right,
                    content.height + top + bottom)

    def framed(self):
        return self.frame_extents() is not None

    def frame_extents(self):
        values = self.cardinals("_NET_FRAME_EXTENTS")
        return tuple(values) if values else None  # left, right, top, bottom

    def toplevel(self):
        """The window manager's frame around this window, a child of the root."""
        current = self.xid
        for _ in range(10):
            out = self.desktop.run("xwininfo", "-tree", "-id", current)
            root = out.split("Root window id:", 1)[1].split()[0]
            parent = out.split("Parent window id:", 1)[1].split()[0]
            if parent == root:
                return int(current, 16)
            current = parent
        raise RuntimeError(f"no top-level frame found above {self.xid}")

    def close(self):
        """The window manager's close command, as from the title bar."""
        self.desktop.run("wmctrl", "-i", "-c", self.xid)

    def move_to(self, x, y):
        self.desktop.run("wmctrl", "-i", "-r", self.xid, "-e", f"0,{x},{y},-1,-1")

    def ask_size(self, width, height):
        self.desktop.run("xdotool", "windowsize", self.xid, str(width), str(height))

    def activate(self):
        self.desktop.run("xdotool", "windowactivate", self.xid, check=False)

    def is_active(self):
        focus = self.desktop.run("xdotool", "getwindowfocus", check=False).strip()
        return self.desktop.active_window_id() == int(self.xid, 16) and focus == str(
            int(self.xid, 16))

    def grab(self, width, height):
        """The top-left width × height pixels of the window, as rows of
        (red, green, blue)."""
        result = subprocess.run(
            ["import", "-window", self.xid, "-crop", f"{width}x{height}+0+0", "+repage",
             "-depth", "8", "rgb:-"], env=self.desktop.env,
            stdin=subprocess.DEVNULL, capture_output=True, timeout=COMMAND_TIMEOUT, check=True)
        return rgb_rows(result.stdout, width, height, self.xid)

    def __repr__(self):
        return f"<XWindow {self.xid}>"


def start_xvfb(desktop, log_name, size, black_root=False):
    """Starts a private Xvfb for a desktop; returns its display (":N")."""
    read_end, write_end = os.pipe()
    argv = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24",
            "-dpi", "96", "-nolisten", "tcp", "-noreset"]
    if black_root:
        argv.append("-br")
    try:
        with desktop._log(log_name) as log:
            desktop.spawn(argv, pass_fds=(write_end,), stderr=log)
        os.close(write_end)
        write_end = None
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
                raise TimeoutError("Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb ended before reporting its display: "
                                   + desktop.read_log(log_name))
            number += chunk
    finally:
        os.close(read_end)
        if write_end is not None:
            os.close(write_end)
    return ":" + number.decode().strip()


class EwmhWindows:
    """A program's windows as an X11 window manager lists them (EWMH) on the
    desktop's DISPLAY: Xvfb's, or a Wayland compositor's Xwayland."""

    def windows(self, pid):
        out = self.run("xprop", "-root", "_NET_CLIENT_LIST", check=False)
        if "#" not in out:
            return {}
        found = {}
        for xid in (v.strip() for v in out.split("#", 1)[1].split(",")):
            window = XWindow(self, xid)
            if window.pid() == pid:
                found[window.wm_name()] = window
        return found

    def active_window_id(self):
        out = self.run("xprop", "-root", "_NET_ACTIVE_WINDOW", check=False)
        return int(out.split("#", 1)[1].split(",")[0], 16) if "#" in out else None

    def on_screen(self, extents, window):
        # X11 programs know where their windows are.
        return extents

    def pointer(self):
        """(x, y, window id) of the X server's pointer."""
        out = self.run("xdotool", "getmouselocation", "--shell")
        fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(fields["X"]), int(fields["Y"]), int(fields["WINDOW"])

    def window_under_pointer(self):
        return self.pointer()[2]

    def check_pointer_target(self, x, y, window):
        # The X server's pointer, moved there, finds the window a click
        # reaches, each frame with the shape it takes clicks in (a frame
        # may take them beyond its visible edge, to be resized by).
        # The desktop's own pointer is moved there, as a user's is. An
        # Xwayland knows which of its windows lies under the pointer only
        # from the compositor, which tells it that the real pointer entered
        # one a round trip later; until then, or while the real pointer is
        # over none of its windows, it finds its root window, whatever lies
        # there. (A move of the X server's own pointer, by XTest, is not the
        # real pointer's.) So the window under the pointer is read once it
        # is the one expected, or the compositor has had its time.
        targets = (int(window.xid, 16), window.toplevel())
        self.move_pointer(x, y)
        deadline = time.monotonic() + 2
        while True:
            at_x, at_y, under = self.pointer()
            if ((at_x, at_y) == (x, y) and under in targets) or time.monotonic() > deadline:
                break
            time.sleep(0.02)
        if under not in targets:
            raise AssertionError(f"({x}, {y}) is covered: the pointer is over window "
                                 f"{under:#x}, not {window.xid} or its frame")


class XdotoolInput:
    """A user's pointer and keyboard on an X display, through xdotool. The
    desktop's on_display(*argv, **kwargs) runs a tool on that display."""

    def move_pointer(self, x, y):
        self.on_display("xdotool", "mousemove", str(x), str(y))

    def click(self, x, y, button=1):
        self.on_display("xdotool", "mousemove", str(x), str(y), "click", "--delay", "0",
                        str(button))

    def press(self, button=1):
        self.on_display("xdotool", "mousedown", str(button))

    def release(self, button=1):
        self.on_display("xdotool", "mouseup", str(button))

    def keys(self, *combos, delay=0.03):
        self.on_display("xdotool", "key", "--delay", str(round(delay * 1000)), *combos,
                        timeout=COMMAND_TIMEOUT + delay * len(combos))

    def type(self, text):
        self.on_display("xdotool", "type", "--delay", "30", text)


class XDesktop(XdotoolInput, EwmhWindows, PrivateDesktop):
    """Xvfb and openbox."""

    kind = "x11"
    platform = "xcb"
    FEATURES = frozenset({"program_places_windows", "ewmh", "screen_reader", "input", "hold",
                          "window_control"})
    TOOLS = ("Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo", "import")

    def __init__(self, accessibility=True, size=(1024, 768), black_root=False):
        super().__init__(accessibility, size)
        # A black root tells an unpainted window from a painted one.
        self.black_root = black_root
        self.display = None

    def _start_display(self):
        self.display = start_xvfb(self, "xvfb", self.size, self.black_root)
        self.env["DISPLAY"] = self.display

    def _start_desktop(self):
        with self._log("openbox") as log:
            self.spawn(["openbox", "--sm-disable"], stderr=log)

        def managed():
            return "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                           check=False)

        wait_until(managed, 15, 0.1, "the window manager")
        # The first synthetic key moves the core keyboard over to the XTEST
        # device, and the server announces a new keymap; openbox then drops
        # and re-grabs its key bindings, and a key sent meanwhile (alt+F4) is
        # lost. Make that switch now and wait until openbox is through it.
        self.run("xdotool", "key", "shift")
        self.round_trip()

    def round_trip(self):
        """Asks openbox for something only its event loop does, and back:
        everything sent to it before has been handled by then."""
        def desktops():
            out = self.run("xprop", "-root", "_NET_NUMBER_OF_DESKTOPS", check=False)
            return int(out.split("=")[1]) if "=" in out else None

        count = wait_until(desktops, 10, what="the window manager's desktops")
        for wanted in (count + 1, count):
            self.run("wmctrl", "-n", str(wanted))
            wait_until(lambda: desktops() == wanted, 10, 0.02,
                       what=f"the window manager to make {wanted} desktops")

    def on_display(self, *argv, **kwargs):
        return self.run(*argv, **kwargs)

    def hold(self, key, seconds):
        self.run("xdotool", "keydown", key)
        time.sleep(seconds)
        self.run("xdotool", "keyup", key)

    def screenshot(self, path):
        self.run("import", "-window", "root", path, check=False)
