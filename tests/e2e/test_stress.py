# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Windows disappearing at robot speed, many times over: a menu item clicked
the moment its menu shows, a dialog closed by its button, by the keyboard's
close command and by the compositor, the error box shown and dismissed. No
pauses: a quick hand must not be able to crash the game. The program is the
game with draws that fail (tikmar_stress), so "Losuj" shows the error box.

TIKMAR_STRESS_CYCLES sets the cycles of each kind (default 20); with
TIKMAR_STRESS_WITHOUT_GUARD=1 the program runs without its frame guard, to
show what the guard prevents.
"""

import os
import re

import pytest

from desktops import wait_until
from tikmar import Role

CYCLES = int(os.environ.get("TIKMAR_STRESS_CYCLES", 20))
WITHOUT_GUARD = os.environ.get("TIKMAR_STRESS_WITHOUT_GUARD") == "1"


# What the program says of what its Platform puts in place, when asked (its
# platform category at info level), each line with its kind: a warning
# there is a workaround missing where it is needed.
TELL_PLATFORM = {"QT_LOGGING_RULES": "tikmar.platform.info=true",
                 "QT_MESSAGE_PATTERN": "%{category} %{type}: %{message}"}
GUARD_ON = re.compile(r"tikmar\.platform info: Frame guard on: .*")


@pytest.fixture
def tolerated_stderr():
    # Only what the suite asks the program to tell, and no warning.
    return re.compile(r"tikmar\.platform info: .*")


@pytest.fixture
def game(launch, pytestconfig):
    program = pytestconfig.getoption("--stress-program")
    if not program:
        pytest.skip("no --stress-program given")
    return launch(program, ["--without-frame-guard"] if WITHOUT_GUARD else [], TELL_PLATFORM)


@pytest.mark.needs("wayland", reason="the guard is for Qt's Wayland client")
def test_the_frame_guard_is_on_exactly_where_qt_needs_it(game, qt_version):
    """Qt 6.4.0 to 6.4.2's Wayland client has the fault the guard keeps
    windows from meeting; it was mended in 6.4.3."""
    told = [line for line in game.stderr().splitlines() if GUARD_ON.match(line)]
    assert len(told) == (1 if qt_version < (6, 4, 3) else 0), \
        f"Qt {qt_version}: the program said {told}"


def menu_item_clicked_at_once(game):
    game.choose("Hra > Nova")
    wait_until(lambda: not game.main().menu_item("Hra", "Nova").showing, 5,
               what="the menu to close")


def about_closed_by(how):
    def cycle(game):
        game.choose("Help > Abot", by="screen reader")
        game.wait_frame("About")
        if how == "button":
            # Where the pointer is to go: the compositor places a new window
            # a moment after it shows.
            game.wait_placed("About")
            game.click_node(game.frame("About").find(Role.PUSH_BUTTON, "OK"), "About")
            game.wait_frame_gone("About")
        else:
            game.close("About", how=how)
    return cycle


def error_box_shown_and_dismissed(game):
    game.click_node(game.main().draw_button())
    game.wait_frame(game.error_box_caption())
    # The key goes where the keyboard focus is: on the box once the
    # compositor has given it the focus, which takes a moment under load.
    game.wait_active(game.window(game.error_box_caption()))
    game.keys("Return")
    game.wait_frame_gone(game.error_box_caption())


@pytest.mark.needs("wayland", reason="the frames a Wayland compositor answers")
@pytest.mark.timeout(60 + 3 * CYCLES)
@pytest.mark.parametrize("cycle", [
    menu_item_clicked_at_once,
    about_closed_by("button"),
    about_closed_by("keyboard"),
    about_closed_by("close box"),
    error_box_shown_and_dismissed,
], ids=["menu item", "dialog's button", "keyboard close", "compositor close", "error box"])
def test_windows_disappear_at_robot_speed_without_a_crash(game, cycle):
    for number in range(CYCLES):
        try:
            cycle(game)
        except Exception as failure:
            raise AssertionError(f"cycle {number + 1} of {CYCLES}: {failure} "
                                 f"(the program: {'running' if game.running() else 'ended'}, "
                                 f"status {game.process.poll()}, stderr {game.stderr()!r})") \
                from failure
        assert game.running(), f"cycle {number + 1}: the program ended: {game.stderr()!r}"
    print(f"({CYCLES} cycles)")
