# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""sway, headless, with a pointer and keyboard that stay on its seat."""

import glob
import json
import os
import select
import subprocess

from desktop_base import COMMAND_TIMEOUT, Rect, rgb_rows, wait_until
from desktop_wayland import WaylandDesktop, unprivileged
from protocol import Window

# A user's rule that keeps the game's main window at its own size where sway
# would tile it; its dialogs float by sway's own rules for fixed-size dialogs.
MAIN_WINDOW_FLOATS = 'for_window [app_id="cz.korven.tikmar" title="^Tikmar$"] floating enable'

class SwayWindow(Window):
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
        return rgb_rows(result.stdout[header_end:], width, height, self)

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
    FEATURES = frozenset({"wayland", "app_id", "tiling", "private_frames", "input",
                          "window_control"})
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
        drop, owner = unprivileged()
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
