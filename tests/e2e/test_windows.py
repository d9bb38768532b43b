# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The about and help windows, and how the secondary windows hide and show."""

from desktops import wait_until
from e2e_case import TikmarTestCase, desktop_kind

ABOUT_BUTTONS = {
    "OK": (40, 128, 105, 25),
    "TIKMAR": (40, 8, 97, 33),
    "KORVEN": (24, 56, 137, 17),
    "Quorvik": (24, 80, 137, 17),
    "1998": (48, 104, 89, 17),
}

# Caption, left, top, width, height. The labels size themselves to their text,
# so a wider fallback font may make them wider than stored, never narrower.
HELP_LABELS = [
    ("Tikmar", 56, 16, 41, 17),
    ("V počítačové hře tikmar ", 16, 40, 117, 13),
    ("se snažíte vyhrát co možná", 16, 64, 129, 13),
    ("nejvíce peněz. Jeden ticket", 16, 88, 131, 13),
    ("Vás stojí 20. když se trefíte ", 16, 112, 130, 13),
    ("číslem vyhráváte 80.", 16, 136, 98, 13),
    ("Přeji Vám hodně štěstí.", 16, 160, 109, 13),
]
HELP_OK = (40, 192, 75, 25)


class SecondaryWindowTestCase(TikmarTestCase):
    def client_rect(self, frame, node):
        client = next(c for c in frame.children() if c.role == "filler")
        return node.extents().relative_to(client.extents()).as_tuple()

    def pick(self, number):
        main = self.tikmar.main()
        next_slot = (main.slot() + 1) % 4
        main.number_button(number).press()
        wait_until(lambda: main.slot() == next_slot, 5, 0.02, f"the pick of {number}")


class AboutAndHelpTest(SecondaryWindowTestCase):
    def test_about_window_shows_its_captions_and_only_ok_hides_it(self):
        self.tikmar.choose_menu("Help", "Abot")
        about = self.tikmar.wait_frame("About")
        if desktop_kind() == "x11":
            self.assertPlacedAt("About", 237, 215, 182, 154)
        buttons = {b.name: b for b in about.descendants() if b.role == "push button"}
        self.assertEqual({name: self.client_rect(about, b) for name, b in buttons.items()},
                         ABOUT_BUTTONS)
        wait_until(lambda: buttons["OK"].focused, 5, what="the OK button to have the focus")

        for caption in ("TIKMAR", "KORVEN", "Quorvik", "1998"):
            buttons[caption].press()
        # A screen reader's press lands as an animated click a moment later:
        # a pick after them shows they have all been handled.
        self.pick(1)
        self.assertStillTrue(lambda: self.tikmar.frame("About") is not None,
                             "the framed captions do nothing when clicked")

        # Modeless: the main window goes on working beside it.
        self.pick(7)
        self.assertEqual(self.tikmar.main().ticket(), ["1", "7", "0", "0"])

        buttons["OK"].press()
        self.tikmar.wait_frame_gone("About")
        self.tikmar.wait_window_gone("About")
        self.assertTrue(self.tikmar.running())
        self.assertEqual(self.tikmar.main().ticket(), ["1", "7", "0", "0"])

    def test_help_window_shows_the_rules_in_full(self):
        self.tikmar.choose_menu("Help", "Help")
        help_window = self.tikmar.wait_frame("Nápověda")
        if desktop_kind() == "x11":
            self.assertPlacedAt("Nápověda", 213, 108, 155, 223)
        labels = [node for node in help_window.descendants() if node.role == "label"]
        self.assertEqual([label.name for label in labels], [row[0] for row in HELP_LABELS])
        for label, (caption, left, top, width, height) in zip(labels, HELP_LABELS):
            with self.subTest(label=caption):
                x, y, w, h = self.client_rect(help_window, label)
                self.assertEqual((x, y), (left, top))
                self.assertGreaterEqual(w, width)
                self.assertGreaterEqual(h, height)
                self.assertLessEqual(x + w, 155, "the line ends inside the window")

        ok = help_window.find("push button", "OK")
        self.assertEqual(self.client_rect(help_window, ok), HELP_OK)
        wait_until(lambda: ok.focused, 5, what="the OK button to have the focus")
        ok.press()
        self.tikmar.wait_frame_gone("Nápověda")
        self.assertTrue(self.tikmar.running())


class CloseBoxTest(SecondaryWindowTestCase):
    def test_window_manager_close_hides_a_secondary_window_and_the_menu_shows_it_again(self):
        cases = [
            ("About", "Abot", "the window manager's close command"),
            ("Nápověda", "Help", "the keyboard close command"),
        ]
        for number, (caption, item, how) in enumerate(cases, start=1):
            with self.subTest(window=caption, closed_by=how):
                self.pick(number)
                ticket = self.tikmar.main().ticket()
                self.tikmar.choose_menu("Help", item)
                self.tikmar.wait_frame(caption)
                window = self.tikmar.window(caption)
                self.tikmar.wait_active(window)
                if how == "the keyboard close command":
                    self.tikmar.activate(window)
                    self.tikmar.keys("alt+F4")
                else:
                    window.close()
                self.tikmar.wait_frame_gone(caption)
                self.tikmar.wait_window_gone(caption)

                self.assertStillTrue(self.tikmar.running, "only the secondary window closed")
                self.assertEqual(sorted(self.tikmar.frames()), ["Tikmar"])
                self.assertEqual(self.tikmar.main().ticket(), ticket, "the game is untouched")

                self.tikmar.choose_menu("Help", item)
                shown_again = self.tikmar.wait_frame(caption)
                self.tikmar.window(caption)
                shown_again.find("push button", "OK").press()
                self.tikmar.wait_frame_gone(caption)
