# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What every private desktop shares: its folder, its processes and their
lifetimes, the session bus and the accessibility bus, and bounded waits.

A session's processes live as long as the session. Those the harness starts
die with it (PR_SET_PDEATHSIG) and are ended, each with its group, when the
session stops; everything they start in turn is a client of the session's
own buses or of its display (D-Bus's activated services, which leave their
parent's group; a compositor's Xwayland; the program itself) and ends as
they close. If the harness is killed outright, a keeper outside it ends the
groups the session started and removes its files. No process is looked
for."""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid
from dataclasses import dataclass

from protocol import Desktop

# Marks the session's processes in their environment, so that a check can
# tell them from the machine's others; the session's own end needs no mark.
TAG_VARIABLE = "TIKMAR_DESKTOP_SESSION"
COMMAND_TIMEOUT = 10.0

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Runs in the child before exec: leave no orphan if the harness is killed.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


# The groups the session started, one a line, in its folder.
GROUPS_FILE = "groups"

# Watches the harness from outside. If the harness is killed outright (no
# chance to stop the session), what it started dies with it, but not the
# rest of their groups (the accessibility bus's daemon), nor a process that
# changed its user (setpriv, dropping root, drops the death signal): this
# ends the groups the session started and removes the session's files.
_KEEPER = r"""
import os, shutil, signal, sys, time
workdir, parent, groups = sys.argv[1], int(sys.argv[2]), sys.argv[3]
while os.getppid() == parent:
    time.sleep(0.5)
try:
    with open(os.path.join(workdir, groups)) as handle:
        started = [int(line) for line in handle if line.strip()]
except OSError:
    started = []
for group in reversed(started):
    try:
        os.killpg(group, signal.SIGKILL)
    except OSError:
        pass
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


class PrivateDesktop(Desktop):
    """What every desktop shares: its folder, its processes, the session bus
    and the accessibility bus. Subclasses start the display itself."""

    def __init__(self, accessibility=True, size=(1024, 768)):
        self.accessibility = accessibility
        self.size = size
        self.tag = uuid.uuid4().hex
        self.workdir = tempfile.mkdtemp(prefix=f"tikmar-{self.kind}-")
        self.processes = []
        self.env = None
        self.keeper = None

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
        self._start_keeper()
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
        with open(os.path.join(self.workdir, GROUPS_FILE), "a") as groups:
            groups.write(f"{process.pid}\n")
        return process

    def _start_keeper(self):
        # Not tied to the harness's life.
        self.keeper = subprocess.Popen(
            [sys.executable, "-c", _KEEPER, self.workdir, str(os.getpid()), GROUPS_FILE],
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

    def round_trip(self):
        """Returns once the window manager or compositor has handled everything
        sent to it before (input included)."""

    def on_screen(self, extents, window):
        """A control's accessible extents on the screen. A Wayland program
        does not know where its windows are: its extents are relative to the
        window (popup menus to their parent), and the compositor tells where
        the window is."""
        origin = window.content()
        return extents.moved_by(origin.x, origin.y)

    # -- shut-down --------------------------------------------------------

    def stop(self):
        # The latest first: the display and the buses go last, and with them
        # whatever their clients started.
        for process in reversed(self.processes):
            end_group(process)
        self.processes.clear()
        if self.keeper is not None:
            self.keeper.kill()
            self.keeper.wait(5)
            self.keeper = None
        shutil.rmtree(self.workdir, ignore_errors=True)


def rgb_rows(data, width, height, what):
    if len(data) < width * height * 3:
        raise RuntimeError(f"grabbed {len(data)} bytes of {what}, expected {width}x{height}")
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
