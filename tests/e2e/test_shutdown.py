# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The ways the program ends: "Konec", or closing the main window, with a
secondary window open. Each ends with status 0, at once and silently."""

import time

import pytest

# How long a shut-down may take before the test calls it hung.
EXIT_BOUND = 3.0
CAPTIONS = {"Abot": "About", "Help": "Nápověda"}


@pytest.mark.parametrize("open_with, end_with", [
    ("Abot", "Konec"),
    ("Help", "close box"),
    ("Abot", "keyboard"),
])
def test_the_program_ends_at_once_with_status_0_and_silently(tikmar, printed, open_with,
                                                             end_with):
    tikmar.choose(f"Help > {open_with}")
    caption = CAPTIONS[open_with]
    tikmar.wait_frame(caption)
    # Shown windows are activated; let that settle before going on.
    tikmar.wait_active(tikmar.window(caption))

    started = time.monotonic()
    if end_with == "Konec":
        tikmar.choose("Hra > Konec")
    else:
        tikmar.close("Tikmar", how=end_with)
    status, _ = tikmar.wait_exit(EXIT_BOUND)
    print(f"(ended {time.monotonic() - started:.2f} s after the command, status {status})")
    assert status == 0, f"stderr: {tikmar.stderr()}"
    assert tikmar.windows() == {}, "every window is gone"
    assert printed(tikmar) == [], "nothing printed, while shutting down or before"
