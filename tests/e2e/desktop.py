"""A private X desktop for driving the real program from outside.

One Desktop per test process: Xvfb, a D-Bus session with the accessibility
bus, and openbox as window manager. Every process started here carries a
tag in its environment, so teardown finds and ends exactly those processes,
grandchildren included, even when a test failed half way.
"""

import ctypes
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

TAG_VARIABLE = "TIKMAR_E2E_SESSION"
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


class Desktop:
    def __init__(self):
        self.tag = uuid.uuid4().hex
        self.workdir = tempfile.mkdtemp(prefix="tikmar-e2e-")
        self.processes = []
        self.display = None
        self.env = None
        self.a11y_address = None
        self.reaper = None

    # -- start-up ---------------------------------------------------------

    def start(self):
        runtime = os.path.join(self.workdir, "runtime")
        os.mkdir(runtime, 0o700)
        base = {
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
        # A sanitizer build reads its options (suppressions among them) here.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                base[name] = os.environ[name]
        self.env = base
        self._start_reaper()
        self._start_xvfb()
        self._start_dbus()
        self._start_a11y_bus()
        self._start_window_manager()
        return self

    def spawn(self, argv, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(
            argv, start_new_session=True, preexec_fn=_die_with_parent, **kwargs
        )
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

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        try:
            with self._log("xvfb") as log:
                self.spawn(
                    ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                     "-dpi", "96", "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,), stderr=log)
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
                                       + self._read_log("xvfb"))
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display

    def _start_dbus(self):
        socket_path = os.path.join(self.workdir, "session-bus")
        address = "unix:path=" + socket_path
        with self._log("dbus") as log:
            self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                         "--address=" + address], stderr=log)
        wait_until(lambda: os.path.exists(socket_path), 10, what="the session bus socket")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_a11y_bus(self):
        launcher = next((path for path in ("/usr/libexec/at-spi-bus-launcher",
                                           "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(path)), None)
        if launcher is None:
            raise RuntimeError("at-spi-bus-launcher not found (package at-spi2-core)")
        with self._log("at-spi") as log:
            self.spawn([launcher, "--launch-immediately"], stderr=log)

        def address():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True, timeout=COMMAND_TIMEOUT)
            found = re.search(r'string "([^"]+)"', result.stdout)
            return found.group(1) if found else None

        # Known, but deliberately not exported: Qt 6.4 connects to a bus named
        # by AT_SPI_BUS_ADDRESS before its bridge listens and then never
        # registers the application. Clients find the bus through the session
        # bus, as on an ordinary desktop.
        self.a11y_address = wait_until(address, 15, 0.1, "the accessibility bus")

    def _start_window_manager(self):
        with self._log("openbox") as log:
            self.spawn(["openbox", "--sm-disable"], stderr=log)

        def managed():
            out = self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
            return "window id" in out

        wait_until(managed, 15, 0.1, "the window manager")
        # The first synthetic key moves the core keyboard over to the XTEST
        # device, and the server announces a new keymap; openbox then drops
        # and re-grabs its key bindings, and a key sent meanwhile (alt+F4) is
        # lost. Make that switch now and wait until openbox is through it.
        self.x("xdotool", "key", "shift")
        self._window_manager_round_trip()

    def _window_manager_round_trip(self):
        """Asks openbox for something only its event loop does, and back:
        everything sent to it before has been handled by then."""
        def desktops():
            out = self.x("xprop", "-root", "_NET_NUMBER_OF_DESKTOPS", check=False)
            return int(out.split("=")[1]) if "=" in out else None

        count = wait_until(desktops, 10, what="the window manager's desktops")
        for wanted in (count + 1, count):
            self.x("wmctrl", "-n", str(wanted))
            wait_until(lambda: desktops() == wanted, 10, 0.02,
                       what=f"the window manager to make {wanted} desktops")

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
        shutil.rmtree(self.workdir, ignore_errors=True)

    # -- helpers ----------------------------------------------------------

    def _read_log(self, name):
        try:
            with open(os.path.join(self.workdir, name + ".log"), "rb") as handle:
                return handle.read().decode(errors="replace")
        except OSError:
            return ""

    def x(self, *argv, check=True, timeout=COMMAND_TIMEOUT):
        """Runs an X client tool on this desktop; bounded."""
        result = subprocess.run(list(argv), env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr}")
        return result.stdout

    def grab(self, window_id, width, height):
        """The window's pixels as rows of (red, green, blue); bounded."""
        result = subprocess.run(
            ["import", "-window", window_id, "-depth", "8", "rgb:-"], env=self.env,
            stdin=subprocess.DEVNULL, capture_output=True, timeout=COMMAND_TIMEOUT, check=True)
        data = result.stdout
        if len(data) < width * height * 3:
            raise RuntimeError(f"grabbed {len(data)} bytes of {window_id}, "
                               f"expected {width}x{height}")
        return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]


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
