# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up: one window, its controls where the layout puts them, their first state."""

import pytest
import stored_layout

from tikmar import expect_settled

EDITS_IN_READING_ORDER = [f"Edit{number}" for number in range(1, 10)]
# The main window is laid out by its outer size; the client area it leaves,
# menu bar included, inside a standard frame of 4 pixels and a title bar.
STORED_CLIENT_SIZE = (286, 323)


def client_rect(main, node):
    return node.extents().relative_to(main.client_origin()).as_tuple()


def test_only_the_main_window_shows(tikmar, desktop):
    def showing():
        return sorted(tikmar.frames()), sorted(tikmar.windows())

    tikmar.settle()
    assert showing() == (["Tikmar"], ["Tikmar"]), "windows showing (accessible, on the desktop)"
    if desktop.has("ewmh"):
        _, map_state = tikmar.window("Tikmar").geometry()
        assert map_state == "IsViewable"


def test_controls_sit_where_the_layout_puts_them(tikmar):
    main = tikmar.main()
    layout = stored_layout.controls("Form1")

    buttons = main.number_buttons()
    assert sorted(buttons) == list(range(1, 41))
    assert {number: client_rect(main, button) for number, button in buttons.items()} == \
        {number: layout[f"Button{number}"].rect for number in range(1, 41)}
    assert all(button.showing for button in buttons.values())

    assert [client_rect(main, edit) for edit in main.edits()] == \
        [layout[name].rect for name in EDITS_IN_READING_ORDER]
    assert client_rect(main, main.draw_button()) == layout["Button41"].rect
    assert client_rect(main, main.track_bar()) == layout["TrackBar1"].rect

    # Whatever draws the frame, the window's own area holds every control.
    content = tikmar.window("Tikmar").content()
    outside = [control for control in main.controls
               if control.showing and not content.contains(tikmar.on_screen(control))]
    assert outside == [], f"controls outside the window's area {content}"


def test_first_state_is_an_empty_ticket_and_a_ready_draw_button(tikmar):
    main = tikmar.main()
    assert main.edit_texts() == ["0"] * 4 + [""] * 5
    assert tikmar.slot() == 0
    draw = main.draw_button()
    assert (draw.name, draw.enabled) == ("Losuj", True)
    assert main.number_button(1).focused, "the first control in tab order has focus"


@pytest.mark.needs("program_places_windows", reason="a program that places its windows")
def test_main_window_has_its_stored_place_and_outer_size(tikmar):
    window = tikmar.window("Tikmar")
    form = stored_layout.window("Form1")

    def outer():
        client, _ = window.geometry()
        left, right, top, bottom = window.frame_extents()
        return (client.x - left, client.y - top,
                client.width + left + right, client.height + top + bottom)

    expect_settled(outer, (form.left, form.top, form.outer_width, form.outer_height),
                   "the main window's frame left, top, width, height")
    # The client area holds every control; the menu bar sits above it.
    client, _ = window.geometry()
    main = tikmar.main()
    assert main.menubar.extents().y == client.y
    assert main.client_origin().y == client.y + main.menubar.extents().height


@pytest.mark.needs("private_frames", reason="a compositor that keeps its frame's size to itself")
def test_main_window_keeps_its_stored_client_size_inside_the_compositors_frame(tikmar):
    content = tikmar.window("Tikmar").content()
    assert (content.width, content.height) == STORED_CLIENT_SIZE
    main = tikmar.main()
    menubar = tikmar.on_screen(main.menubar)
    assert (menubar.x, menubar.y) == (content.x, content.y)
    assert tikmar.on_screen(main.client).y == content.y + menubar.height
