# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The desktop itself, before its suites run: that it keeps the harness's
protocol (tests/desktop/protocol.py) with the real program on it. A failure
here is the harness's or the desktop's, and the desktop's suites do not run
after it."""

import json
import os
import struct
import subprocess
import sys

import pytest

import desktop_base
from desktop_base import COMMAND_TIMEOUT, TAG_VARIABLE
from desktops import DESKTOPS, MAIN_WINDOW_FLOATS, Rect, wait_until
from protocol import FEATURES, Desktop, Unsupported, Window


def test_the_desktop_fills_the_protocol(desktop):
    assert isinstance(desktop, Desktop)
    # An abstract method left unfilled would have stopped the desktop
    # from being made at all; a feature must be one the tests know.
    assert set(desktop.FEATURES) <= set(FEATURES), "features the protocol does not name"


def test_the_programs_window_lies_on_the_screen_around_its_controls(tikmar, desktop):
    window = tikmar.window("Tikmar")
    assert isinstance(window, Window)
    assert window.title() == "Tikmar"
    screen = Rect(0, 0, *desktop.size)
    content, outer = window.content(), window.outer()
    assert screen.contains(outer), f"{outer} off the screen {screen}"
    assert outer.contains(content), f"the content {content} outside the frame {outer}"
    draw = tikmar.on_screen(tikmar.main().draw_button())
    assert content.contains(draw), f"the draw button {draw} outside the content {content}"


def test_a_screenshot_is_the_whole_screen(desktop, tmp_path):
    path = tmp_path / "screen.png"
    desktop.screenshot(str(path))
    header = path.read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n"
    assert struct.unpack(">II", header[16:24]) == desktop.size


def test_a_windows_grab_is_the_top_left_of_its_content(tikmar):
    window = tikmar.window("Tikmar")
    content = window.content()
    width, height = content.width // 2, content.height // 2
    try:
        window.grab(1, 1)
    except Unsupported as reason:
        pytest.skip(str(reason))

    def corner_of_the_whole():
        whole = window.grab(content.width, content.height)
        assert len(whole) == content.height and len(whole[0]) == content.width
        corner = window.grab(width, height)
        assert len(corner) == height and len(corner[0]) == width
        # Two grabs a moment apart: agreed once the window is drawn (a
        # compositor may still be fading it in).
        return corner == [row[:width] for row in whole[:height]]

    wait_until(corner_of_the_whole, 5, 0.2, "a grab of the top-left quarter to match the whole's")


@pytest.mark.needs("input", reason="a pointer and a keyboard")
def test_keys_and_clicks_reach_the_program(tikmar, desktop):
    main = tikmar.main()
    # The first number button has the focus as the program starts.
    desktop.keys("space")
    wait_until(lambda: main.edit_texts()[0] == "1", 5, what="a key to pick number 1")
    x, y = tikmar.on_screen(main.number_button(2)).center()
    desktop.check_pointer_target(x, y, tikmar.window("Tikmar"))
    desktop.click(x, y)
    wait_until(lambda: main.edit_texts()[1] == "2", 5, what="a click to pick number 2")


def session_processes(tag):
    """The processes that carry a session's mark, as ps would show them."""
    needle = f"{TAG_VARIABLE}={tag}".encode()
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/environ", "rb") as handle:
                if needle in handle.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            pass
    return found


def second_session_options(desktop, pytestconfig):
    if desktop.kind == "sway":
        return {"input_tool": pytestconfig.getoption("--input-tool"),
                "config": [MAIN_WINDOW_FLOATS]}
    return {}


def test_a_stopped_desktop_leaves_no_process_and_no_file(desktop, pytestconfig):
    # A second session of the same kind beside the suite's own, with two
    # processes that have left their parent and their group, as D-Bus's
    # activated services do: a client of the session bus, and the program
    # on the display. The session never looks for them; they end as its
    # bus and its display close.
    options = second_session_options(desktop, pytestconfig)
    with DESKTOPS[desktop.kind](accessibility=False, **options) as second:
        second.spawn(["setsid", "-f", "dbus-monitor", "--session"])
        # The shell's background job is no group leader, so setsid leaves
        # the group without a fork of its own, and $! is the program.
        launcher = second.spawn(["sh", "-c", 'setsid "$0" & echo $!',
                                 pytestconfig.getoption("--program")],
                                env=second.program_env(accessibility=False),
                                stdout=subprocess.PIPE)
        program = int(launcher.stdout.readline())
        launcher.wait(COMMAND_TIMEOUT)
        wait_until(lambda: "Tikmar" in second.windows(program), 15,
                   what="the detached program's window")
        assert program in session_processes(second.tag)
        tag, workdir = second.tag, second.workdir
    wait_until(lambda: not session_processes(tag), 10, what="the session's processes to end")
    assert not os.path.exists(workdir)


# A harness of its own: a session of the desktop with its accessibility bus
# and the program shown, then nothing until it is killed.
_HARNESS = r"""
import json, sys, time
from desktops import DESKTOPS, wait_until
kind, options, program = sys.argv[1], json.loads(sys.argv[2]), sys.argv[3]
session = DESKTOPS[kind](**options).__enter__()
shown = session.spawn([program], env=session.program_env())
wait_until(lambda: "Tikmar" in session.windows(shown.pid), 15, what="the program's window")
print(session.tag, session.workdir, flush=True)
time.sleep(600)
"""


def test_a_killed_harness_leaves_no_process_and_no_file(desktop, pytestconfig):
    options = second_session_options(desktop, pytestconfig)
    harness = subprocess.Popen(
        [sys.executable, "-c", _HARNESS, desktop.kind, json.dumps(options),
         pytestconfig.getoption("--program")],
        env=dict(os.environ, PYTHONPATH=os.path.dirname(desktop_base.__file__)),
        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
    try:
        started = harness.stdout.readline().decode()
        assert started, "the harness started no session"
        tag, workdir = started.split()
        assert session_processes(tag)
    finally:
        harness.kill()
        harness.wait(COMMAND_TIMEOUT)
    wait_until(lambda: not session_processes(tag), 10, what="the session's processes to end")
    wait_until(lambda: not os.path.exists(workdir), 5, what="the session's files to go")
