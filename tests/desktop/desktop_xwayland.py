# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Programs shown through a Wayland compositor's Xwayland, as X11 clients
in a Wayland session: the compositor is their window manager, and their
windows are listed as on any X11 desktop (EWMH)."""

import os

from desktop_base import PrivateDesktop
from desktop_x11 import EwmhWindows

X11_SOCKETS = "/tmp/.X11-unix"


class XWaylandPrograms(EwmhWindows):
    """Mixed in before a compositor's desktop class, which starts Xwayland
    and puts its DISPLAY (and XAUTHORITY, where it asks for one) in the
    desktop's environment."""

    platform = "xcb"
    draws_frames = True

    def _x11_sockets_folder(self):
        # Xwayland puts its socket there. A compositor that makes the folder
        # itself makes it under the umask (mutter: 1755), and then refuses
        # it as not writable when it starts a second display.
        if not os.path.isdir(X11_SOCKETS):
            os.mkdir(X11_SOCKETS)
            os.chmod(X11_SOCKETS, 0o1777)

    def program_env(self, accessibility=None):
        env = PrivateDesktop.program_env(self, accessibility)
        # A program made to use X11 in a Wayland session still has it.
        env["WAYLAND_DISPLAY"] = self.socket
        return env
