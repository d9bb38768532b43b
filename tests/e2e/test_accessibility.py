# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the program tells assistive technologies, read from the
accessibility bus on every desktop: what each control and window is, and
the events that carry the answers to the player's actions. (The suite by
ear hears them spoken by Orca on X11; Orca 43 needs an X display.)"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from desktops import wait_until  # noqa: E402
from e2e_case import TikmarTestCase  # noqa: E402

START_AGAIN = "Novou hru začnete v nabídce Hra, položka Nova."


class AnnouncementListener:
    """Notifications as they show, in order, with what they say."""

    def __init__(self):
        self.said = []
        self.listener = Atspi.EventListener.new(self._on_showing)
        self.listener.register("object:state-changed:showing")

    def _on_showing(self, event):
        try:
            if event.detail1 and event.source.get_role_name() == "notification":
                self.said.append(event.source.get_name())
        except GLib.Error:
            pass

    def take(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        said, self.said = self.said, []
        return said

    def close(self):
        self.listener.deregister("object:state-changed:showing")


class AccessibilityTest(TikmarTestCase):
    def setUp(self):
        super().setUp()
        self.main = self.tikmar.main()
        self.announcements = AnnouncementListener()
        self.addCleanup(self.announcements.close)

    def heard(self, count=1):
        """Waits for `count` announcements and returns them."""
        said = []
        wait_until(lambda: said.extend(self.announcements.take()) or len(said) >= count, 5,
                   what=f"{count} announcement(s)")
        return said

    def test_controls_say_what_they_are(self):
        names = {(edit.role, edit.name) for edit in self.main.edits()}
        expected = ({("text", f"Tiket, políčko {s}") for s in range(1, 5)}
                    | {("text", f"Tažené číslo {s}") for s in range(1, 5)} | {("text", "Banka")})
        self.assertEqual(names, expected)
        track_bar = self.main.track_bar()
        self.assertEqual((track_bar.role, track_bar.name), ("slider", "Políčko tiketu"))
        self.assertEqual(track_bar.value(), 1, "the first slot, as a player counts")
        self.assertEqual(track_bar.acc.get_description(), "Prázdné.")
        self.assertEqual(self.main.draw_button().name, "Losuj")
        self.assertEqual(self.tikmar.frame("Tikmar").role, "frame")

    def test_each_action_is_answered_where_the_focus_stays(self):
        self.main.number_button(7).press()
        self.assertEqual(self.heard(), ["Políčko 1: 7. Další políčko 2."])
        self.assertEqual(self.main.track_bar().acc.get_description(), "Prázdné.")

        bank = self.main.bank()
        self.main.draw_button().press()
        wait_until(lambda: self.main.bank() != bank, 5, what="the draw")
        drawn = self.main.drawn()
        hits = "1 zásah, výhra 80" if "7" in drawn else "Žádný zásah"
        self.assertEqual(self.heard(), [
            "Taženo {}, {}, {} a {}. ".format(*drawn) + f"{hits}. Banka {self.main.bank()}."])

    def test_a_window_shown_by_a_draw_carries_its_answer(self):
        for _ in range(5):
            bank = self.main.bank()
            self.main.draw_button().press()
            wait_until(lambda: self.main.bank() != bank, 5, what="the draw")
        self.heard(5)
        self.main.draw_button().press()
        bankrupt = self.tikmar.wait_frame("Bankrot")
        self.assertEqual(bankrupt.role, "alert")
        self.assertEqual(bankrupt.acc.get_description(),
                         "Prohral jste ! Banka je prázdná. " + START_AGAIN)
        self.assertStillTrue(lambda: self.announcements.take() == [],
                             "the window says it, not a notification")

        self.tikmar.press_menu("Hra", "Nova")
        self.assertEqual(self.heard(), ["Nová hra. Banka 100."])

    def test_the_about_and_help_windows_are_read_whole(self):
        self.tikmar.press_menu("Help", "Abot")
        about = self.tikmar.wait_frame("About")
        self.assertEqual((about.role, about.acc.get_description()),
                         ("dialog", "Hra TIKMAR, výrobce KORVEN, autor Quorvik, rok 1998."))
        self.tikmar.press_menu("Help", "Help")
        help_window = self.tikmar.wait_frame("Nápověda")
        self.assertEqual(help_window.role, "alert")
        lines = [node.name for node in help_window.descendants() if node.role == "label"]
        self.assertEqual(lines[0], "Tikmar")
        self.assertEqual(len(lines), 7)
