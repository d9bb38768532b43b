# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The harness's own connection to a desktop's session bus, for the desktops
it drives through D-Bus (GNOME Shell, KWin): calls with a bounded wait, and
an object of the harness's that a desktop's scripts answer to."""

import itertools

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from desktop_base import COMMAND_TIMEOUT, wait_until  # noqa: E402

ANSWERS = "cz.korven.tikmar.Harness"
ANSWERS_PATH = "/cz/korven/tikmar/Harness"
_ANSWERS_XML = f"""
<node>
  <interface name="{ANSWERS}">
    <method name="Answer">
      <arg name="token" type="s" direction="in"/>
      <arg name="text" type="s" direction="in"/>
    </method>
  </interface>
</node>"""


class SessionBus:
    """One connection of the harness's to the desktop's session bus. What it
    is told is dispatched in a main context of its own, so waiting for an
    answer runs nothing else of the harness's (the accessibility events the
    tests listen to stay where they are)."""

    def __init__(self, address):
        self.context = GLib.MainContext.new()
        self.context.push_thread_default()
        try:
            self.connection = Gio.DBusConnection.new_for_address_sync(
                address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        finally:
            self.context.pop_thread_default()
        self.answers = {}
        self.tokens = itertools.count(1)
        self.registration = None

    @property
    def name(self):
        return self.connection.get_unique_name()

    def call(self, destination, path, interface, method, arguments=None, reply_type=None,
             timeout=COMMAND_TIMEOUT):
        """A method call and its reply, unpacked (a tuple), or GLib.Error."""
        reply = self.connection.call_sync(
            destination, path, interface, method, arguments,
            GLib.VariantType(reply_type) if reply_type else None, Gio.DBusCallFlags.NONE,
            int(timeout * 1000), None)
        return reply.unpack() if reply is not None else ()

    def has_owner(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "NameHasOwner", GLib.Variant("(s)", (name,)), "(b)")[0]

    def update_activation_environment(self, variables):
        """What a session manager tells D-Bus: the services it starts from
        now on (the desktop portal) find the displays."""
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (variables,)))

    # -- answers --------------------------------------------------------

    def expect_answer(self):
        """A token to pass to a script, which answers Answer(token, text) to
        this connection at ANSWERS_PATH; `answer(token)` waits for it."""
        if self.registration is None:
            info = Gio.DBusNodeInfo.new_for_xml(_ANSWERS_XML).interfaces[0]
            self.context.push_thread_default()
            try:
                self.registration = self.connection.register_object(
                    ANSWERS_PATH, info, self._on_answer, None, None)
            finally:
                self.context.pop_thread_default()
        return str(next(self.tokens))

    def _on_answer(self, connection, sender, path, interface, method, parameters, invocation):
        token, text = parameters.unpack()
        self.answers[token] = text
        invocation.return_value(None)

    def answer(self, token, timeout=COMMAND_TIMEOUT, what="the desktop's answer"):
        def arrived():
            while self.context.iteration(False):
                pass
            return token in self.answers

        wait_until(arrived, timeout, 0.002, what)
        return self.answers.pop(token)

    def close(self):
        if self.registration is not None:
            self.connection.unregister_object(self.registration)
            self.registration = None
        self.connection.close_sync(None)
