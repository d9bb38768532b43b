# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Private desktops for driving the real program from outside.

One harness for the end-to-end tests, the desktop benchmark and the
screenshots. A desktop is a display server with its window manager or
compositor, a D-Bus session and (when asked) the accessibility bus, all in a
folder of its own:

- XDesktop: Xvfb and openbox;
- SwayDesktop: sway, headless, with a long-lived virtual pointer and keyboard
  (tikmar_wl_input), since a headless seat has no input devices;
- WestonDesktop: weston, headless; it has no seat at all, but it leaves the
  window frames to the programs, as GNOME's compositor does.

Every process started here carries a tag in its environment, so teardown
finds and ends exactly those, grandchildren included, even when a run failed
half way; a reaper outside the harness does the same if the harness itself
is killed. Every wait is bounded, and Budget bounds a whole run.

Needs Debian's Python (/usr/bin/python3) only for what the callers import.
"""

import ctypes
import glob
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid
from dataclasses import dataclass

TAG_VARIABLE = "TIKMAR_DESKTOP_SESSION"
COMMAND_TIMEOUT = 10.0

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Runs in the child before exec: leave no orphan if the harness is killed.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


# Watches the harness from outside: if the harness is killed outright (no
# chance to clean up), it ends every process carrying the session's tag,
# D-Bus's own children included, and removes the session's files.
_REAPER = r"""
import os, shutil, signal, sys, time
tag, workdir, parent = sys.argv[1], sys.argv[2], int(sys.argv[3])
needle = tag.encode()
while os.getppid() == parent:
    time.sleep(0.5)
for _ in range(3):
    for entry in os.listdir("/proc"):
        if entry.isdigit() and int(entry) != os.getpid():
            try:
                with open("/proc/%s/environ" % entry, "rb") as handle:
                    if needle in handle.read().split(b"\0"):
                        os.kill(int(entry), signal.SIGKILL)
            except OSError:
                pass
    time.sleep(0.2)
shutil.rmtree(workdir, ignore_errors=True)
"""


def wait_until(predicate, timeout, interval=0.05, what="condition"):
    """Polls predicate until it returns something truthy; bounded."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except Exception as error:  # a transient failure while the state settles
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise TimeoutError(f"timed out after {timeout:.1f} s waiting for {what}{detail}")
        time.sleep(interval)


class BudgetExceeded(KeyboardInterrupt):
    """Raised from the alarm or a termination signal; unittest lets it through."""


class Budget:
    """Bounds a whole run: after `seconds`, or on SIGTERM/SIGINT/SIGHUP (CTest's
    timeout, ^C), BudgetExceeded unwinds the run so its desktop is torn down."""

    SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)

    def __init__(self, seconds):
        self.seconds = seconds

    def __enter__(self):
        def on_signal(number, _frame):
            raise BudgetExceeded(f"signal {number}")

        def on_alarm(_number, _frame):
            raise BudgetExceeded(f"time budget of {self.seconds} s exceeded")

        for number in self.SIGNALS:
            signal.signal(number, on_signal)
        signal.signal(signal.SIGALRM, on_alarm)
        signal.alarm(self.seconds)
        return self

    def __exit__(self, *exc):
        signal.alarm(0)
        # Teardown that follows must not be interrupted half way.
        for number in self.SIGNALS:
            signal.signal(number, signal.SIG_IGN)
        return False


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    def relative_to(self, origin):
        return Rect(self.x - origin.x, self.y - origin.y, self.width, self.height)

    def moved_by(self, x, y):
        return Rect(self.x + x, self.y + y, self.width, self.height)

    def center(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y
                and other.x + other.width <= self.x + self.width
                and other.y + other.height <= self.y + self.height)

    def as_tuple(self):
        return (self.x, self.y, self.width, self.height)


def end_group(process, grace=2.0):
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except OSError:
        pass
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except OSError:
            pass
        process.wait(grace)


class PrivateDesktop:
    """What every desktop shares: its folder, its tagged processes, the session
    bus and the accessibility bus. Subclasses start the display itself."""

    kind = None
    platform = None  # QT_QPA_PLATFORM for programs shown here
    # Whether the window manager or compositor draws the frames; where it
    # does not, a window's surface includes the frame the program draws.
    draws_frames = True

    def __init__(self, accessibility=True, size=(1024, 768)):
        self.accessibility = accessibility
        self.size = size
        self.tag = uuid.uuid4().hex
        self.workdir = tempfile.mkdtemp(prefix=f"tikmar-{self.kind}-")
        self.processes = []
        self.env = None
        self.reaper = None

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.stop()
            raise

    def __exit__(self, *exc):
        self.stop()
        return False

    # -- start-up ---------------------------------------------------------

    def start(self):
        runtime = os.path.join(self.workdir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.workdir,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.workdir, "config"),
            "XDG_CACHE_HOME": os.path.join(self.workdir, "cache"),
            "XDG_DATA_HOME": os.path.join(self.workdir, "data"),
            TAG_VARIABLE: self.tag,
        }
        # A sanitizer build reads its options here.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        self._start_reaper()
        self._start_display()
        self._start_dbus()
        if self.accessibility:
            self._start_accessibility_bus()
        self._start_desktop()
        return self

    def _start_display(self):
        """The display server, before the session bus (X11 only)."""

    def _start_desktop(self):
        raise NotImplementedError

    def spawn(self, argv, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(
            argv, start_new_session=True, preexec_fn=_die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def _start_reaper(self):
        # Not tagged itself, and not tied to the harness's life.
        self.reaper = subprocess.Popen(
            [sys.executable, "-c", _REAPER, f"{TAG_VARIABLE}={self.tag}", self.workdir,
             str(os.getpid())],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)

    def _log(self, name):
        return open(os.path.join(self.workdir, name + ".log"), "wb")

    def read_log(self, name):
        try:
            with open(os.path.join(self.workdir, name + ".log"), "rb") as handle:
                return handle.read().decode(errors="replace")
        except OSError:
            return ""

    def _start_dbus(self):
        socket_path = os.path.join(self.workdir, "session-bus")
        address = "unix:path=" + socket_path
        with self._log("dbus") as log:
            self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                        "--address=" + address], stderr=log)
        wait_until(lambda: os.path.exists(socket_path), 10, what="the session bus socket")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        launcher = next((path for path in ("/usr/libexec/at-spi-bus-launcher",
                                           "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(path)), None)
        if launcher is None:
            raise RuntimeError("at-spi-bus-launcher not found (package at-spi2-core)")
        with self._log("at-spi") as log:
            self.spawn([launcher, "--launch-immediately"], stderr=log)

        def address():
            out = self.run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                           "/org/a11y/bus", "org.a11y.Bus.GetAddress", check=False)
            found = re.search(r'string "([^"]+)"', out)
            return found.group(1) if found else None

        # Known, but deliberately not exported: Qt 6.4 connects to a bus named
        # by AT_SPI_BUS_ADDRESS before its bridge listens and then never
        # registers the application. Clients find the bus through the session
        # bus, as on an ordinary desktop.
        self.a11y_address = wait_until(address, 15, 0.1, "the accessibility bus")
        # What a screen reader sets when it starts: programs that start later
        # (and have no X root window to look at) register at once.
        self.run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                 "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true")

    # -- what callers use -------------------------------------------------

    def run(self, *argv, check=True, timeout=COMMAND_TIMEOUT, env=None, cwd=None):
        """Runs a client tool of this desktop; bounded."""
        result = subprocess.run(list(argv), env=env or self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=timeout, cwd=cwd)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr}")
        return result.stdout

    def program_env(self, accessibility=None):
        """The environment for a program shown on this desktop."""
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = self.platform
        if self.accessibility if accessibility is None else accessibility:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        else:
            env.update(QT_ACCESSIBILITY="0", NO_AT_BRIDGE="1")
        return env

    def windows(self, pid):
        """The program's shown top-level windows, by title."""
        raise NotImplementedError(f"{self.kind} does not list windows")

    def round_trip(self):
        """Returns once the window manager or compositor has handled everything
        sent to it before (input included)."""

    def screenshot(self, path):
        raise NotImplementedError

    # -- shut-down --------------------------------------------------------

    def tagged_pids(self):
        """Processes of this session, found by the tag in their environment."""
        needle = f"{TAG_VARIABLE}={self.tag}".encode()
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as handle:
                    if needle in handle.read().split(b"\0"):
                        pids.append(int(entry))
            except OSError:
                pass
        return pids

    def stop(self):
        for process in reversed(self.processes):
            end_group(process)
        # Whatever D-Bus activated on its own (the accessibility registry).
        for pid in self.tagged_pids():
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        wait_until(lambda: not self.tagged_pids(), 5, what="the session's processes to end")
        self.processes.clear()
        if self.reaper is not None:
            self.reaper.kill()
            self.reaper.wait(5)
            self.reaper = None
        shutil.rmtree(self.workdir, ignore_errors=True)


# -- X11 ----------------------------------------------------------------------


class XWindow:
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
        """The window's pixels as rows of (red, green, blue)."""
        result = subprocess.run(
            ["import", "-window", self.xid, "-depth", "8", "rgb:-"], env=self.desktop.env,
            stdin=subprocess.DEVNULL, capture_output=True, timeout=COMMAND_TIMEOUT, check=True)
        return _rows(result.stdout, width, height, self.xid)

    def __repr__(self):
        return f"<XWindow {self.xid}>"


def _rows(data, width, height, what):
    if len(data) < width * height * 3:
        raise RuntimeError(f"grabbed {len(data)} bytes of {what}, expected {width}x{height}")
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


class XDesktop(PrivateDesktop):
    """Xvfb and openbox."""

    kind = "x11"
    platform = "xcb"
    TOOLS = ("Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo", "import")

    def __init__(self, accessibility=True, size=(1024, 768), black_root=False):
        super().__init__(accessibility, size)
        # A black root tells an unpainted window from a painted one.
        self.black_root = black_root
        self.display = None

    def _start_display(self):
        read_end, write_end = os.pipe()
        argv = ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                f"{self.size[0]}x{self.size[1]}x24", "-dpi", "96", "-nolisten", "tcp",
                "-noreset"]
        if self.black_root:
            argv.append("-br")
        try:
            with self._log("xvfb") as log:
                self.spawn(argv, pass_fds=(write_end,), stderr=log)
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
                                       + self.read_log("xvfb"))
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = ":" + number.decode().strip()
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

    # Input, as a user's pointer and keyboard give it.
    def move_pointer(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    def click(self, x, y, button=1):
        self.run("xdotool", "mousemove", str(x), str(y), "click", "--delay", "0", str(button))

    def press(self, button=1):
        self.run("xdotool", "mousedown", str(button))

    def release(self, button=1):
        self.run("xdotool", "mouseup", str(button))

    def keys(self, *combos):
        self.run("xdotool", "key", "--delay", "30", *combos)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "30", text)

    def window_under_pointer(self):
        out = self.run("xdotool", "getmouselocation", "--shell")
        fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(fields["WINDOW"])

    def screenshot(self, path):
        self.run("import", "-window", "root", path, check=False)


# -- Wayland ------------------------------------------------------------------


def _unprivileged():
    """setpriv arguments that drop root (sway refuses to run as root)."""
    if os.geteuid() != 0:
        return [], None
    import pwd
    nobody = pwd.getpwnam("nobody")
    return (["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
             "--clear-groups"], nobody)


class WaylandDesktop(PrivateDesktop):
    """A headless compositor and its socket; programs get their own runtime
    folder and the socket's absolute path."""

    platform = "wayland"

    def _compositor_runtime(self, owner):
        runtime = os.path.join(self.workdir, "compositor-runtime")
        os.mkdir(runtime, 0o700)
        if owner is not None:
            # The compositor runs as another user: let it through the session
            # folder to its own.
            os.chmod(self.workdir, 0o711)
            os.chown(runtime, owner.pw_uid, owner.pw_gid)
        return runtime

    def _wait_for_socket(self, runtime, process, what):
        def socket():
            if process.poll() is not None:
                raise RuntimeError(f"{what} ended: {self.read_log(what)}")
            names = [name for name in glob.glob(os.path.join(runtime, "wayland-*"))
                     if not name.endswith(".lock")]
            return names[0] if names else None

        self.socket = wait_until(socket, 15, 0.05, f"{what}'s socket")

    def program_env(self, accessibility=None):
        env = super().program_env(accessibility)
        env["WAYLAND_DISPLAY"] = self.socket
        env.pop("DISPLAY", None)
        return env

    def client_env(self):
        """For the compositor's own client tools."""
        env = dict(self.env)
        env.update(XDG_RUNTIME_DIR=self.compositor_runtime,
                   WAYLAND_DISPLAY=os.path.basename(self.socket))
        return env


class SwayWindow:
    """A window as sway's tree shows it."""

    def __init__(self, desktop, node):
        self.desktop = desktop
        self.node = node
        self.con_id = node["id"]
        self.app_id = node.get("app_id")
        self.floating = node.get("type") == "floating_con"

    def title(self):
        return self.node.get("name")

    def content(self):
        """The area sway gives the window, its border and title bar excluded.
        (The tree's "geometry" is the size the window first asked for, not
        its size now.)"""
        outer, inner = self.node["rect"], self.node["window_rect"]
        return Rect(outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"],
                    inner["height"])

    def outer(self):
        """The window with sway's frame around it."""
        outer, title = self.node["rect"], self.node["deco_rect"]
        top = outer["y"] - title["height"]
        return Rect(outer["x"], top, outer["width"], outer["height"] + title["height"])

    def framed(self):
        """sway maps a window before its frame is agreed on (the program asks
        for the compositor's frame a moment later); until then the window
        shows without border or title bar, higher up than it will be."""
        return self.node.get("border") != "none"

    def refreshed(self):
        return self.desktop.windows(self.node.get("pid")).get(self.title())

    def command(self, command):
        return self.desktop.swaymsg(f"[con_id={self.con_id}] {command}")

    def close(self):
        """The compositor's close request, as from its title bar or keyboard."""
        self.command("kill")

    def move_to(self, x, y):
        self.command(f"move position {x} {y}")

    def ask_size(self, width, height):
        """Asks for a content size, as the user's resize of the frame does;
        sway's own measures count its border and title bar."""
        outer, inner = self.node["rect"], self.node["window_rect"]
        title = self.node["deco_rect"]["height"]
        self.command(f"resize set {width + outer['width'] - inner['width']} "
                     f"{height + outer['height'] + title - inner['height']}")

    def activate(self):
        self.command("focus")

    def is_active(self):
        window = self.refreshed()
        return bool(window and window.node.get("focused"))

    def grab(self, width, height):
        box = self.content()
        result = subprocess.run(
            ["grim", "-g", f"{box.x},{box.y} {width}x{height}", "-t", "ppm", "-"],
            env=self.desktop.client_env(), stdin=subprocess.DEVNULL, capture_output=True,
            timeout=COMMAND_TIMEOUT, check=True)
        header_end = _ppm_header_end(result.stdout)
        return _rows(result.stdout[header_end:], width, height, self)

    def __repr__(self):
        return f"<SwayWindow {self.con_id} {self.title()!r}>"


def _ppm_header_end(data):
    # "P6\n<width> <height>\n<max>\n": three whitespace-separated fields after the magic.
    fields, index = 0, 2
    while fields < 3:
        while data[index:index + 1].isspace():
            index += 1
        while not data[index:index + 1].isspace():
            index += 1
        fields += 1
    return index + 1


class SwayDesktop(WaylandDesktop):
    """sway, headless, as an unprivileged user, with a virtual pointer and
    keyboard that stay on its seat."""

    kind = "sway"
    TOOLS = ("sway", "swaymsg", "grim", "setpriv")
    CONFIG = [
        # What desktops commonly bind to the keyboard's close command.
        "bindsym Mod1+F4 kill",
        "focus_follows_mouse no",
    ]

    def __init__(self, accessibility=True, size=(1024, 768), input_tool=None, config=()):
        super().__init__(accessibility, size)
        self.input_tool = input_tool
        self.config = list(self.CONFIG) + list(config)
        self.input = None

    def _start_desktop(self):
        drop, owner = _unprivileged()
        self.compositor_runtime = self._compositor_runtime(owner)
        config = os.path.join(self.workdir, "sway.config")
        with open(config, "w") as handle:
            handle.write("\n".join(
                [f"output HEADLESS-1 mode {self.size[0]}x{self.size[1]}"] + self.config) + "\n")
        os.chmod(config, 0o644)
        env = dict(self.env)
        env.update(XDG_RUNTIME_DIR=self.compositor_runtime, WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="1")
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        with self._log("sway") as log:
            sway = self.spawn(drop + ["sway", "--config", config], env=env, stderr=log,
                              stdout=log)
        self._wait_for_socket(self.compositor_runtime, sway, "sway")
        self.ipc_socket = wait_until(
            lambda: next(iter(glob.glob(os.path.join(self.compositor_runtime, "sway-ipc.*"))),
                         None), 10, 0.05, "sway's IPC socket")
        wait_until(lambda: self.output_size() == tuple(self.size), 10, 0.05,
                   "sway's output to take its size")
        if self.input_tool:
            self._start_input()

    def _start_input(self):
        env = dict(self.client_env())
        self.input = self.spawn([self.input_tool, str(self.size[0]), str(self.size[1])], env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=self._log("input"))
        if self._answer() != "ready":
            raise RuntimeError("the input tool did not start: " + self.read_log("input"))

    def _answer(self, timeout=COMMAND_TIMEOUT):
        stream = self.input.stdout
        if not select.select([stream], [], [], timeout)[0]:
            raise TimeoutError("the input tool did not answer")
        return stream.readline().decode().strip()

    def _input(self, line):
        if self.input is None:
            raise RuntimeError("this desktop was started without an input tool")
        self.input.stdin.write((line + "\n").encode())
        self.input.stdin.flush()
        answer = self._answer()
        if answer != "ok":
            raise RuntimeError(f"input {line!r}: {answer}")

    def swaymsg(self, *arguments, message_type=None):
        argv = ["swaymsg", "-s", self.ipc_socket, "-r"]
        if message_type:
            argv += ["-t", message_type]
        return json.loads(self.run(*argv, *arguments) or "null")

    def output_size(self):
        outputs = [o for o in self.swaymsg(message_type="get_outputs") if o.get("active")]
        if not outputs:
            return None
        rect = outputs[0]["rect"]
        return rect["width"], rect["height"]

    def tree(self):
        return self.swaymsg(message_type="get_tree")

    def windows(self, pid):
        found = {}

        def walk(node):
            if node.get("pid") == pid and node.get("type") in ("con", "floating_con"):
                found[node.get("name")] = SwayWindow(self, node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.tree())
        return found

    def round_trip(self):
        # sway handles its IPC in the same loop as its Wayland clients.
        self.swaymsg(message_type="get_version")
        if self.input is not None:
            self._input("sync")

    def move_pointer(self, x, y):
        self._input(f"move {x} {y}")

    def click(self, x, y, button=1):
        self._input(f"move {x} {y}")
        self._input(f"click {button}")

    def press(self, button=1):
        self._input(f"press {button}")

    def release(self, button=1):
        self._input(f"release {button}")

    def keys(self, *combos):
        for combo in combos:
            self._input(f"key {combo}")

    def type(self, text):
        self._input(f"type {text}")

    def screenshot(self, path):
        subprocess.run(["grim", path], env=self.client_env(), stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=COMMAND_TIMEOUT)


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

    def framed(self):
        return True

    def __repr__(self):
        return f"<WestonWindow {self._title!r} at {self.place}>"


class WestonDesktop(WaylandDesktop):
    """weston, headless. No seat and no window list, but it leaves the window
    frames to the programs and can tell where it put each window."""

    kind = "weston"
    draws_frames = False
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


DESKTOPS = {desktop.kind: desktop for desktop in (XDesktop, SwayDesktop, WestonDesktop)}


def missing_tools(kind):
    base = ("dbus-daemon", "dbus-send")
    return [tool for tool in base + DESKTOPS[kind].TOOLS if shutil.which(tool) is None]
