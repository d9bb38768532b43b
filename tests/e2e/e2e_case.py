# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The base of every end-to-end test: a fresh run of the program per test."""

import functools
import os
import re
import time
import unittest

from tikmar import Tikmar

_context = {}


def configure(desktop, program, assets, artifacts):
    _context.update(desktop=desktop, program=program, assets=assets, artifacts=artifacts)


def desktop_kind():
    return _context["desktop"].kind


def only_on(*kinds, reason):
    """A test of something only those desktops have or allow."""
    def decorate(test):
        @functools.wraps(test)
        def run(self, *args, **kwargs):
            if desktop_kind() not in kinds:
                self.skipTest(f"not on {desktop_kind()}: {reason}")
            return test(self, *args, **kwargs)
        return run
    return decorate


class TikmarTestCase(unittest.TestCase):
    def setUp(self):
        self.desktop = _context["desktop"]
        self.assets = _context["assets"]
        self.tikmar = Tikmar(self.desktop, _context["program"])
        self.addCleanup(self._finish)
        self.tikmar.start()

    def tearDown(self):
        # Qt reports misuse (bad geometry, broken connections, ...) on stderr.
        self.assertEqual(self.tikmar.stderr(), "", "the program printed on stderr")

    def _finish(self):
        if self._has_failed():
            self._keep_evidence()
        self.tikmar.stop()

    def _has_failed(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)
        if result is None:
            return False
        return any(getattr(test, "test_case", test) is self
                   for test, _ in result.errors + result.failures)

    def _keep_evidence(self):
        folder = _context.get("artifacts")
        if not folder:
            return
        os.makedirs(folder, exist_ok=True)
        stem = os.path.join(folder, re.sub(r"[^A-Za-z0-9_.]+", "_",
                                           f"{desktop_kind()}.{self.id()}"))
        # A screenshot of the desktop as it was when the test failed.
        try:
            self.desktop.screenshot(stem + ".png")
        except Exception as error:  # evidence is a courtesy, not a second failure
            print(f"(no screenshot: {error})")
        with open(stem + ".stderr.txt", "w") as handle:
            handle.write(self.tikmar.stderr())

    # -- helpers shared by the suites -------------------------------------

    def assertSettlesTo(self, read, expected, message, seconds=2.0):
        """Windows are framed, placed and sized asynchronously by the window
        manager and the toolkit: wait a little for the expected value."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                value = read()
            except Exception as error:  # a property not set yet
                value = error
            if value == expected or time.monotonic() >= deadline:
                break
            time.sleep(0.05)
        self.assertEqual(value, expected, message)

    def assertPlacedAt(self, caption, left, top, width, height):
        """A window's frame corner on the screen and its client size."""
        window = self.tikmar.window(caption)

        def place():
            client, _ = window.geometry()
            frame_left, _, frame_top, _ = window.frame_extents()
            return (client.x - frame_left, client.y - frame_top, client.width, client.height)

        self.assertSettlesTo(place, (left, top, width, height),
                             f"place and client size of {caption!r}")

    def assertStillTrue(self, predicate, message):
        """Checks that something did not happen: only after round trips through
        the desktop and the program, so whatever was sent has been handled."""
        self.tikmar.settle()
        self.assertTrue(predicate(), message)
