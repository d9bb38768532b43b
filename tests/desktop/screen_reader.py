# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, Debian's screen reader, on a private desktop, with what it says.

Orca speaks through speech-dispatcher; here its sound goes to ALSA's null
device (a headless speech-dispatcher that looks for a sound server hangs,
and Orca with it). What Orca says is read from its debug output, one line
per utterance ("SPEECH OUTPUT: '...'"), through a terminal so that every
line arrives as it is written.
"""

import functools
import os
import pty
import re
import subprocess
import threading
import time
from dataclasses import dataclass

from desktop_base import end_group, wait_until

# "12:00:01.234567 - SPEECH OUTPUT: 'text'" then the voice, as a dictionary.
_SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?\{.*\}$")
# What a braille display shows, whole ("VISIBLE" is what fits a display):
# "12:00:01.234567 - BRAILLE LINE:  'text'". Orca logs it with or without a
# display attached.
_BRAILLED = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - BRAILLE LINE:  '(.*)'$")


@dataclass(frozen=True)
class Utterance:
    seconds: float  # since midnight, as Orca's log stamps it
    text: str

    def __str__(self):
        return self.text


def is_key_echo(text):
    """Whether Orca said this echoing a key the user pressed: it logs an echo
    as the key's name, a blank and the state of the locks (empty while none is
    on), where whatever else it says ends with the text itself."""
    return text.endswith(" ")


class ScreenReader:
    TOOLS = ("orca", "speech-dispatcher")

    def __init__(self, desktop, key_echo=True):
        self.desktop = desktop
        self.key_echo = key_echo
        self.process = None
        self.speech = None
        self._utterances = []
        self._braille = []
        self._lock = threading.Lock()
        self._reader = None
        self._log_path = os.path.join(desktop.workdir, "orca-debug.log")

    def start(self, timeout=60):
        home = self.desktop.workdir
        with open(os.path.join(home, ".asoundrc"), "w") as handle:
            handle.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        speechd = os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd, exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "w") as handle:
            handle.write('AudioOutputMethod "alsa"\n')
        self._start_speech()
        # What a desktop sets when its screen reader is on: programs started
        # later enable their accessibility at once. at-spi2-core 2.62 dropped
        # ScreenReaderEnabled, so only the switches this bus has are set.
        status = self.desktop.run("dbus-send", "--session", "--print-reply",
                                  "--dest=org.a11y.Bus", "/org/a11y/bus",
                                  "org.freedesktop.DBus.Properties.GetAll",
                                  "string:org.a11y.Status")
        switches = [prop for prop in ("IsEnabled", "ScreenReaderEnabled")
                    if f'string "{prop}"' in status]
        if "IsEnabled" not in switches:
            raise RuntimeError(f"the accessibility bus has no IsEnabled: {status}")
        for prop in switches:
            self.desktop.run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                             "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                             "string:org.a11y.Status", f"string:{prop}",
                             "variant:boolean:true")
        prefs = os.path.join(home, "orca")
        os.makedirs(prefs, exist_ok=True)
        # A terminal as the debug file: Python writes a terminal line by line.
        master, slave = pty.openpty()
        options = [] if self.key_echo else ["--disable", "key-echo"]
        # Orca will not start while another Orca of its user runs anywhere on
        # the machine (it looks through /proc); where the harness may, it
        # gives Orca a process namespace of its own, so desktops run side by
        # side each have theirs.
        alone = (["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]
                 if os.geteuid() == 0 else [])
        try:
            self.process = self.desktop.spawn(
                alone + ["orca", "--user-prefs", prefs, "--debug-file", f"/dev/fd/{slave}"]
                + options, pass_fds=(slave,), stderr=self.desktop._log("orca"))
        finally:
            os.close(slave)
        self._reader = threading.Thread(target=self._read, args=(master,), daemon=True)
        self._reader.start()
        wait_until(lambda: self.said("Screen reader on."), timeout, 0.1, "Orca to start")
        return self

    def _start_speech(self):
        """Orca's speech server, a process of the session. Left to Orca, it
        would be started as a daemon, out of the session, and live on after
        it until its idle timeout; here it listens where Orca looks first."""
        folder = os.path.join(self.desktop.env["XDG_RUNTIME_DIR"], "speech-dispatcher")
        os.makedirs(folder, exist_ok=True)
        socket_path = os.path.join(folder, "speechd.sock")
        self.speech = self.desktop.spawn(
            ["speech-dispatcher", "--run-single", "--timeout", "0",
             "--communication-method", "unix_socket", "--socket-path", socket_path],
            stderr=self.desktop._log("speech-dispatcher"))
        wait_until(lambda: os.path.exists(socket_path), 10, 0.1, "speech-dispatcher's socket")

    def _read(self, master):
        pending = b""
        log = open(self._log_path, "wb")
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            log.write(chunk)
            log.flush()
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                text = line.decode(errors="replace").rstrip("\r")
                for pattern, heard in ((_SPOKEN, self._utterances), (_BRAILLED, self._braille)):
                    found = pattern.match(text)
                    if found:
                        hours, minutes, seconds, said = found.groups()
                        with self._lock:
                            heard.append(Utterance(
                                int(hours) * 3600 + int(minutes) * 60 + float(seconds), said))
        log.close()
        os.close(master)

    @staticmethod
    @functools.lru_cache(maxsize=1)
    def version():
        """Orca's major version: 43 on Debian 12, 48 on Debian 13."""
        out = subprocess.run(["orca", "--version"], capture_output=True, text=True,
                             timeout=30).stdout
        found = re.search(r"(\d+)\.\d+", out)
        if not found:
            raise RuntimeError(f"orca --version said {out!r}")
        return int(found.group(1))

    def stop(self):
        for process in (self.process, self.speech):
            if process is not None:
                end_group(process, grace=2.0)
        self.process = self.speech = None

    # -- what was said ----------------------------------------------------

    def log_position(self):
        """A place in Orca's debug log, for `log_since`."""
        return os.path.getsize(self._log_path)

    def log_since(self, position):
        """Orca's debug log from a place on: what it was told and did."""
        with open(self._log_path, "rb") as handle:
            handle.seek(position)
            return handle.read().decode(errors="replace")

    def utterances(self, since=0):
        with self._lock:
            return list(self._utterances[since:])

    def mark(self):
        """A place in the transcript: what is said from now on comes after it."""
        with self._lock:
            return len(self._utterances)

    def forget_made_speech(self, timeout=5):
        """Waits until Orca has let go of what it made of the controls it
        read: Orca 48 and later keep it for up to two seconds, and log when
        they let go (48: the generator clears its cache; 51: the cache
        manager invalidates the generator's); Orca 43 keeps nothing."""
        if self.version() < 48:
            return
        position = self.log_position()
        let_go = ("GENERATOR: Clearing cache.", "AXCacheManager: Invalidating caches Generator.")
        wait_until(lambda: any(line in self.log_since(position) for line in let_go), timeout,
                   0.05, "Orca to let go of what it made")

    def braille_mark(self):
        """A place in what the braille display showed, for `brailled`."""
        with self._lock:
            return len(self._braille)

    def brailled(self, since=0):
        """The lines a braille display showed, whole, from a place on."""
        with self._lock:
            return [line.text for line in self._braille[since:]]

    def said(self, text, since=0):
        return any(spoken.text == text for spoken in self.utterances(since))

    def wait_for(self, wanted, since, timeout=15):
        """Waits until Orca says something `wanted` (the text, stripped, or a
        test of the text as said) after `since`."""
        test = wanted if callable(wanted) else (lambda text: text.strip() == wanted)
        try:
            wait_until(lambda: any(test(u.text) for u in self.utterances(since)),
                       timeout, 0.05, f"Orca to say {wanted!r}")
        except TimeoutError as error:
            raise TimeoutError(f"{error}; it said {[str(u) for u in self.utterances(since)]}") \
                from None

    def wait_quiet(self, since, quiet=0.6, timeout=15):
        """Waits until Orca has said something after `since` and then nothing
        for `quiet` seconds; returns what it said."""
        def settled():
            said = self.utterances(since)
            if not said:
                return None
            last = self.mark()
            time.sleep(quiet)
            return said if self.mark() == last else None

        try:
            return wait_until(settled, timeout, 0.05, "Orca to speak and fall silent")
        except TimeoutError as error:
            raise TimeoutError(f"{error}; it said {[str(u) for u in self.utterances(since)]}") \
                from None
