# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Playing from outside: picks, the track bar, draws, bankruptcy, a new game,
and a player who knows the draws in advance and so breaks the casino."""

import os

import pytest
import stored_layout

from desktops import wait_until
from game_rules import (CASINO_LIMIT, MILESTONE_STEP, START_MONEY, TICKET_PRICE, foreseen_draws,
                        settled_bank)
from tikmar import Role, expect_settled


def read_coin(path):
    """The coin picture's source: rows of (red, green, blue)."""
    palette, rows = {}, []
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if ":" in line:
                index, rgb = line.split(":")
                palette[int(index)] = tuple(int(v) for v in rgb.split())
            else:
                rows.append(line)
    return [[palette[int(digit, 16)] for digit in row] for row in rows]


def draw_by_the_rules(tikmar, bank_before):
    """One draw, checked against the rules; returns the bank after it. (The
    bank box is empty before the first draw and keeps the old bank after
    "Nova", so the bank before is the caller's to know.)"""
    ticket = [int(text) for text in tikmar.ticket()]
    drawn = tikmar.draw()
    assert len(set(drawn)) == 4 and all(1 <= n <= 40 for n in drawn), \
        f"four different numbers from 1 to 40: {drawn}"
    assert int(tikmar.bank()) == settled_bank(bank_before, ticket, drawn), \
        f"ticket {ticket}, drawn {drawn}, bank before {bank_before}"
    return int(tikmar.bank())


# -- the ticket ------------------------------------------------------------

def test_picks_fill_the_ticket_slot_by_slot_and_wrap(tikmar):
    tikmar.pick(7, 12, 33, 40)
    assert (tikmar.ticket(), tikmar.slot()) == (["7", "12", "33", "40"], 0)
    tikmar.pick(5)
    assert (tikmar.ticket(), tikmar.slot()) == (["5", "12", "33", "40"], 1)


def test_track_bar_selects_the_slot_of_the_next_pick(tikmar, desktop):
    track_bar = tikmar.main().track_bar()
    # As an assistive tool sets it.
    tikmar.set_slot(2)
    tikmar.pick(25)
    assert (tikmar.ticket(), tikmar.slot()) == (["0", "0", "25", "0"], 3)

    # With the keyboard.
    tikmar.activate(tikmar.window("Tikmar"))
    track_bar.do("SetFocus")
    wait_until(lambda: track_bar.focused, 5, what="the track bar to take the focus")
    tikmar.keys("Left", "Left")
    wait_until(lambda: tikmar.slot() == 1, 5, what="the track bar to reach slot 1")
    tikmar.pick(9)
    assert tikmar.ticket() == ["0", "9", "25", "0"]

    # With the mouse: a click on the groove near its right end.
    bar = tikmar.on_screen(track_bar)
    tikmar.click(bar.x + bar.width - 12, bar.y + bar.height // 2 - 4,
                 expect_window=tikmar.window("Tikmar"))
    wait_until(lambda: tikmar.slot() == 3, 5, what="the track bar to reach slot 3")
    tikmar.pick(14)
    assert (tikmar.ticket(), tikmar.slot()) == (["0", "9", "25", "14"], 0)

    # Dragging the thumb from the first slot to the third.
    y = bar.y + bar.height // 2 - 4
    start, end = bar.x + 7, bar.x + 7 + 2 * (bar.width - 14) // 3
    desktop.move_pointer(start, y)
    desktop.press()
    desktop.move_pointer((start + end) // 2, y)
    desktop.move_pointer(end, y)
    desktop.release()
    wait_until(lambda: tikmar.slot() == 2, 5, what="the dragged thumb to rest on slot 2")
    tikmar.pick(33)
    assert tikmar.ticket() == ["0", "9", "33", "14"]


def test_typing_into_the_edit_boxes_changes_nothing_in_the_game(tikmar):
    edits = tikmar.main().edits()
    for edit, typed in ((edits[0], "33"), (edits[8], "5000")):
        tikmar.click_node(edit)
        tikmar.keys("ctrl+a")
        tikmar.type(typed)
        wait_until(lambda: edit.text() == typed, 5, what=f"{typed!r} to be typed")

    tikmar.draw(by="click")
    assert tikmar.ticket() == ["0", "0", "0", "0"], "the draw refreshes the ticket"
    assert tikmar.bank() == str(START_MONEY - TICKET_PRICE), \
        "an empty ticket never wins, whatever the bank box said"


# -- whole games -----------------------------------------------------------

def test_an_empty_ticket_runs_into_bankruptcy_and_nova_starts_again(tikmar):
    main = tikmar.main()
    bank = START_MONEY
    while bank > 0:
        bank = draw_by_the_rules(tikmar, bank)
        assert tikmar.frame("Bankrot") is None
        assert main.draw_button().name == "Losuj"
    last_draw = main.edit_texts()[4:]

    bankrupt = tikmar.refused_draw()
    assert [b.name for b in bankrupt.descendants() if b.role == Role.PUSH_BUTTON] == \
        ["Došli vám peníze"]
    draw_button = main.draw_button()
    assert (draw_button.name, draw_button.enabled) == ("Prohral jste !", False)
    assert main.edit_texts()[4:] == last_draw, "a refused draw keeps the last one"

    # A click on the disabled button does nothing.
    tikmar.click_node(draw_button)
    tikmar.settle()
    assert main.edit_texts()[4:] == last_draw, "a click on the disabled draw button draws nothing"

    tikmar.close("Bankrot")
    tikmar.choose("Hra > Nova")
    wait_until(lambda: main.draw_button().name == "Losuj", 5, what="the draw button back")
    assert main.draw_button().enabled
    assert tikmar.bank() == "0", "the bank box keeps the old bank until a draw"
    assert tikmar.ticket() == ["0", "0", "0", "0"]
    draw_by_the_rules(tikmar, START_MONEY)


def test_a_played_ticket_is_settled_by_the_rules(tikmar):
    tikmar.pick(3, 17, 29, 38)
    bank = START_MONEY
    for turn in range(20):
        if turn == 10:
            # Change the third number half way, choosing its slot with the track bar.
            tikmar.set_slot(2)
            tikmar.pick(11)
            assert tikmar.ticket() == ["3", "17", "11", "38"]
        if bank == 0:
            tikmar.refused_draw()
            assert tikmar.main().draw_button().name == "Prohral jste !"
            return
        bank = draw_by_the_rules(tikmar, bank)


def shows_band_of_coins(window, coin):
    """Nine by two coins, 16 pixels apart, as the screen shows them: the
    coins whose pixels differ from the picture."""
    screen = window.grab(144, 84)
    return [(column + 1, row + 1) for row in range(2) for column in range(9)
            if any(screen[16 * row + y][16 * column + x] != coin[y][x]
                   for y in range(16) for x in range(16))]


def drag_aside(tikmar, caption):
    """Moves a window to the right of the main window, well clear of it
    (and of any edge around its frame that takes clicks)."""
    main_window = tikmar.window("Tikmar").content()
    x, y = main_window.x + main_window.width + 80, main_window.y
    tikmar.window(caption).move_to(x, y)
    wait_until(lambda: tikmar.window(caption).content().x >= x, 5,
               what=f"window {caption!r} to move aside")


@pytest.mark.timeout(200)
def test_foreseen_draws_pass_every_milestone_and_close_the_casino(tikmar, desktop, assets):
    """The generator is seeded with the clock in seconds, so the first draw
    tells the seed and every later draw can be foreseen. A player who clicks
    the next four numbers before each draw wins 300 a time, past every
    milestone up to the casino's ruin."""
    main = tikmar.main()
    generator = foreseen_draws(tikmar.launched_wall_clock, tikmar.draw())
    bank = START_MONEY - TICKET_PRICE
    milestone = MILESTONE_STEP
    while bank <= CASINO_LIMIT:
        coming = generator.draw()
        tikmar.pick(*coming, by="click")
        assert tikmar.ticket() == [str(n) for n in coming]
        assert tikmar.draw(by="click") == coming
        bank = settled_bank(bank, coming, coming)
        assert tikmar.bank() == str(bank)
        if bank > milestone:
            # The milestone window shows the amount passed; while it stays
            # open the next milestone only changes its caption.
            milestone_window = tikmar.wait_frame(str(milestone))
            assert milestone_window.find(Role.PUSH_BUTTON).name == "Prachy"
            if milestone == MILESTONE_STEP:
                tikmar.wait_placed("1000")
                form = stored_layout.window("Form2")
                if desktop.has("program_places_windows"):
                    expect_settled(lambda: tikmar.placement("1000"),
                                   (form.left, form.top, form.width, form.height),
                                   "place and client size of the milestone window")
                coin = read_coin(os.path.join(assets, "coin.txt"))
                # Read once KWin has faded the window in, as the player sees it.
                wait_until(lambda: shows_band_of_coins(tikmar.window("1000"), coin) == [], 5, 0.1,
                           "every coin of the band as the picture has it")
                # It may cover number buttons: the player drags it aside.
                drag_aside(tikmar, "1000")
            milestone += MILESTONE_STEP
        if bank <= CASINO_LIMIT:
            assert main.draw_button().name == "Losuj"

    ruined = tikmar.wait_frame("Kasíno krahuje")
    assert ruined.find(Role.PUSH_BUTTON).name == "Zrujnoval jste kasíno !!"
    if desktop.has("program_places_windows"):
        form = stored_layout.window("Form4")
        expect_settled(lambda: tikmar.placement("Kasíno krahuje"),
                       (form.left, form.top, form.width, form.height),
                       "place and client size of the casino window")
    assert sorted(tikmar.frames()) == sorted(["Tikmar", "Kasíno krahuje",
                                              str(milestone - MILESTONE_STEP)])
    draw_button = main.draw_button()
    assert (draw_button.name, draw_button.enabled) == ("Kasíno zavřelo", False)

    tikmar.choose("Hra > Nova")
    wait_until(lambda: main.draw_button().enabled, 5, what="the draw button enabled")
    assert main.draw_button().name == "Losuj"
    assert tikmar.bank() == str(bank), "the bank box keeps the old bank"
    ticket = coming
    coming = generator.draw()
    assert tikmar.draw() == coming
    assert tikmar.bank() == str(settled_bank(START_MONEY, ticket, coming))
