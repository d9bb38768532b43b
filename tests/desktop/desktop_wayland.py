# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the Wayland desktops share: a headless compositor and its socket."""

import glob
import os
import pwd

from desktop_base import PrivateDesktop, Rect, rgb_rows, wait_until
from protocol import Window


def unprivileged():
    """setpriv arguments that drop root (sway refuses to run as root)."""
    if os.geteuid() != 0:
        return [], None
    nobody = pwd.getpwnam("nobody")
    return (["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
             "--clear-groups"], nobody)


def script_rect(value):
    """A rectangle as a compositor's scripting gives it."""
    return Rect(value["x"], value["y"], value["width"], value["height"])


class ScriptedWindow(Window):
    """A Wayland program's window as a compositor's scripting describes it
    (GNOME Shell's, KWin's): what it knew of the window when asked, and what
    it is asked to do with it. A desktop's own class says how the window is
    closed, moved, resized and activated, and where its content lies."""

    def __init__(self, desktop, info):
        self.desktop = desktop
        self.info = info
        self.id = info["id"]
        self.pid = info["pid"]
        self.app_id = info["app_id"]

    def title(self):
        return self.info["title"]

    def outer(self):
        return script_rect(self.info["frame"])

    def refreshed(self):
        return self.desktop.windows(self.pid).get(self.title())

    def ask_size(self, width, height):
        """Asks for a content size, as the user's resize of the frame does."""
        outer, content = self.outer(), self.content()
        self._set_frame(outer.x, outer.y, width + outer.width - content.width,
                        height + outer.height - content.height)

    def grab(self, width, height):
        box = self.content()
        return rgb_rows(self.desktop.grab_area(Rect(box.x, box.y, width, height)), width, height,
                        self)

    def __repr__(self):
        return f"<{type(self).__name__} {self.id} {self.title()!r}>"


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
