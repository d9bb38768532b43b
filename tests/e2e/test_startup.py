# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up: one window, its controls where the layout puts them, their first state."""

from e2e_case import TikmarTestCase, desktop_kind, only_on

TICKET_EDITS = [(16, 168, 57, 21), (80, 168, 57, 21), (144, 168, 57, 21), (208, 168, 57, 21)]
DRAWN_EDITS = [(16, 232, 57, 21), (80, 232, 57, 21), (144, 232, 57, 21), (208, 232, 57, 21)]
BANK_EDIT = (16, 264, 249, 21)
DRAW_BUTTON = (16, 200, 249, 25)
TRACK_BAR = (24, 136, 233, 25)
# The client area, menu bar included, as the layout stores it.
STORED_CLIENT_SIZE = (286, 323)


def number_button_rect(number):
    column, row = divmod(number - 1, 5)
    return (16 + 32 * column, 16 + 24 * row, 25, 17)


class StartUpTest(TikmarTestCase):
    def test_only_the_main_window_shows(self):
        def showing():
            return sorted(self.tikmar.frames()), sorted(self.tikmar.windows())

        self.assertStillTrue(lambda: showing() == (["Tikmar"], ["Tikmar"]),
                             f"windows showing (accessible, on the desktop): {showing()}")
        if desktop_kind() == "x11":
            _, map_state = self.tikmar.window("Tikmar").geometry()
            self.assertEqual(map_state, "IsViewable")

    def test_controls_sit_where_the_layout_puts_them(self):
        main = self.tikmar.main()
        origin = main.client_origin()

        def rect(node):
            return node.extents().relative_to(origin).as_tuple()

        buttons = main.number_buttons()
        self.assertEqual(sorted(buttons), list(range(1, 41)))
        for number, button in buttons.items():
            with self.subTest(button=number):
                self.assertEqual(rect(button), number_button_rect(number))
                self.assertTrue(button.showing)

        edits = main.edits()
        self.assertEqual(len(edits), 9)
        self.assertEqual([rect(edit) for edit in edits],
                         TICKET_EDITS + DRAWN_EDITS + [BANK_EDIT])
        self.assertEqual(rect(main.draw_button()), DRAW_BUTTON)
        self.assertEqual(rect(main.track_bar()), TRACK_BAR)

        # Whatever draws the frame, the window's own area holds every control.
        content = self.tikmar.window("Tikmar").content()
        for control in main.controls:
            if control.showing:
                with self.subTest(control=control):
                    self.assertTrue(content.contains(self.tikmar.on_screen(control)),
                                    f"{self.tikmar.on_screen(control)} inside {content}")

    def test_first_state_is_an_empty_ticket_and_a_ready_draw_button(self):
        main = self.tikmar.main()
        self.assertEqual(main.edit_texts(), ["0"] * 4 + [""] * 5)
        self.assertEqual(main.slot(), 0)
        draw = main.draw_button()
        self.assertEqual(draw.name, "Losuj")
        self.assertTrue(draw.enabled)
        self.assertTrue(main.number_button(1).focused, "the first control in tab order has focus")

    @only_on("x11", reason="only X11 lets a program place its windows and know their frame")
    def test_main_window_has_its_stored_place_and_outer_size(self):
        window = self.tikmar.window("Tikmar")

        def outer():
            client, _ = window.geometry()
            left, right, top, bottom = window.frame_extents()
            return (client.x - left, client.y - top,
                    client.width + left + right, client.height + top + bottom)

        self.assertSettlesTo(outer, (214, 116, 294, 348),
                             "frame left, top, width, height "
                             f"(frame extents {window.frame_extents()})")
        # The client area holds every control; the menu bar sits above it.
        client, _ = window.geometry()
        main = self.tikmar.main()
        self.assertEqual(main.menubar.extents().y, client.y)
        self.assertEqual(main.client_origin().y, client.y + main.menubar.extents().height)

    @only_on("sway", reason="a compositor that draws the frame and keeps its size to itself")
    def test_main_window_keeps_its_stored_client_size_inside_the_compositors_frame(self):
        content = self.tikmar.window("Tikmar").content()
        self.assertEqual((content.width, content.height), STORED_CLIENT_SIZE)
        main = self.tikmar.main()
        menubar = self.tikmar.on_screen(main.menubar)
        self.assertEqual((menubar.x, menubar.y), (content.x, content.y))
        self.assertEqual(self.tikmar.on_screen(main.client).y, content.y + menubar.height)
