# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The ways the program ends: "Konec", or closing the main window, with a
secondary window open. Each ends with status 0, at once and silently."""

import time

from e2e_case import TikmarTestCase

# How long a shut-down may take before the test calls it hung.
EXIT_BOUND = 3.0


class ShutDownTest(TikmarTestCase):
    def end_and_check(self, open_with, end_with):
        self.tikmar.choose_menu("Help", open_with)
        caption = {"Abot": "About", "Help": "Nápověda"}[open_with]
        self.tikmar.wait_frame(caption)
        # Shown windows are activated; let that settle before going on.
        self.tikmar.wait_active(self.tikmar.window(caption))
        printed_before = self.tikmar.stderr()

        started = time.monotonic()
        end_with()
        status, _ = self.tikmar.wait_exit(EXIT_BOUND)
        print(f"(ended {time.monotonic() - started:.2f} s after the command, status {status})",
              end=" ", flush=True)
        self.assertEqual(status, 0, f"stderr: {self.tikmar.stderr()}")
        self.assertEqual(self.tikmar.windows(), {}, "every window is gone")
        printed = self.tikmar.stderr()
        self.assertEqual(printed[len(printed_before):], "", "nothing printed while shutting down")
        self.assertEqual(printed, "", "nothing printed at all")

    def test_konec_with_the_about_window_open(self):
        self.end_and_check("Abot", lambda: self.tikmar.choose_menu("Hra", "Konec"))

    def test_window_manager_closes_the_main_window_with_the_help_window_open(self):
        self.end_and_check("Help", lambda: self.tikmar.window("Tikmar").close())

    def test_keyboard_close_of_the_main_window_with_the_about_window_open(self):
        def close_by_keyboard():
            self.tikmar.activate(self.tikmar.window("Tikmar"))
            self.tikmar.keys("alt+F4")

        self.end_and_check("Abot", close_by_keyboard)
