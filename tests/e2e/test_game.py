# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Playing from outside: picks, the track bar, draws, bankruptcy, a new game,
and a player who knows the draws in advance and so breaks the casino."""

import os
import time

from desktops import wait_until
from e2e_case import TikmarTestCase, desktop_kind

START_MONEY = 100
TICKET_PRICE = 20
HIT_PRIZE = 80


class MinStd:
    """The program's generator as the game model defines it: Park and Miller's
    minimal standard with multiplier 48271, seeded with the calendar clock in
    seconds, Random(n) = next value mod n."""

    MODULUS = 2**31 - 1

    def __init__(self, seed):
        self.state = seed % self.MODULUS or 1

    def random(self, bound):
        self.state = self.state * 48271 % self.MODULUS
        return self.state % bound

    def draw(self):
        drawn = []
        while len(drawn) < 4:
            number = self.random(40) + 1
            if number not in drawn:
                drawn.append(number)
        return drawn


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


class GameTestCase(TikmarTestCase):
    def setUp(self):
        super().setUp()
        self.main = self.tikmar.main()

    # Qt answers an accessible "Press" with an animated click that lands
    # about 100 ms later, so every press waits for its effect.

    def pick(self, *numbers):
        """Picks one number after another, each landing before the next."""
        for number in numbers:
            next_slot = (self.main.slot() + 1) % 4
            self.main.number_button(number).press()
            wait_until(lambda: self.main.slot() == next_slot, 5, 0.02,
                       f"the pick of {number} to move the track bar to {next_slot}")

    def draw(self):
        """A draw that takes place: the bank always changes (80 per hit less 20)."""
        bank_before = self.main.bank()
        self.main.draw_button().press()
        wait_until(lambda: self.main.bank() != bank_before, 5, 0.02, "the draw to settle")

    def refused_draw(self):
        self.main.draw_button().press()
        return self.tikmar.wait_frame("Bankrot")

    def assertValidDraw(self, drawn_texts):
        drawn = [int(text) for text in drawn_texts]
        self.assertEqual(len(set(drawn)), 4, f"four different numbers: {drawn}")
        self.assertTrue(all(1 <= n <= 40 for n in drawn), f"numbers from 1 to 40: {drawn}")
        return drawn

    def draw_and_check(self, bank_before):
        """One draw by the rules: bank after = before + 80 per matching slot - 20."""
        ticket = [int(text) for text in self.main.ticket()]
        self.draw()
        drawn = self.assertValidDraw(self.main.drawn())
        hits = sum(1 for slot in ticket if slot in drawn)
        bank = int(self.main.bank())
        self.assertEqual(bank, bank_before + HIT_PRIZE * hits - TICKET_PRICE,
                         f"ticket {ticket}, drawn {drawn}, bank before {bank_before}")
        return drawn, bank


class TicketTest(GameTestCase):
    def test_picks_fill_the_ticket_slot_by_slot_and_wrap(self):
        self.pick(7, 12, 33, 40)
        self.assertEqual(self.main.ticket(), ["7", "12", "33", "40"])
        self.assertEqual(self.main.slot(), 0)
        self.pick(5)
        self.assertEqual(self.main.ticket(), ["5", "12", "33", "40"])
        self.assertEqual(self.main.slot(), 1)

    def test_track_bar_selects_the_slot_of_the_next_pick(self):
        track_bar = self.main.track_bar()
        # As an assistive tool sets it.
        self.main.set_slot(2)
        self.pick(25)
        self.assertEqual(self.main.ticket(), ["0", "0", "25", "0"])
        self.assertEqual(self.main.slot(), 3)

        # With the keyboard.
        self.tikmar.activate(self.tikmar.window("Tikmar"))
        track_bar.do("SetFocus")
        wait_until(lambda: track_bar.focused, 5, what="the track bar to take the focus")
        self.tikmar.keys("Left", "Left")
        wait_until(lambda: self.main.slot() == 1, 5, what="the track bar to reach slot 1")
        self.pick(9)
        self.assertEqual(self.main.ticket(), ["0", "9", "25", "0"])

        # With the mouse: a click on the groove near its right end.
        bar = self.tikmar.on_screen(track_bar)
        self.tikmar.click(bar.x + bar.width - 12, bar.y + bar.height // 2 - 4,
                          expect_window=self.tikmar.window("Tikmar"))
        wait_until(lambda: self.main.slot() == 3, 5, what="the track bar to reach slot 3")
        self.pick(14)
        self.assertEqual(self.main.ticket(), ["0", "9", "25", "14"])
        self.assertEqual(self.main.slot(), 0)

        # Dragging the thumb from the first slot to the third.
        y = bar.y + bar.height // 2 - 4
        start, end = bar.x + 7, bar.x + 7 + 2 * (bar.width - 14) // 3
        self.desktop.move_pointer(start, y)
        self.desktop.press()
        self.desktop.move_pointer((start + end) // 2, y)
        self.desktop.move_pointer(end, y)
        self.desktop.release()
        wait_until(lambda: self.main.slot() == 2, 5, what="the dragged thumb to rest on slot 2")
        self.pick(33)
        self.assertEqual(self.main.ticket(), ["0", "9", "33", "14"])

    def test_typing_into_the_edit_boxes_changes_nothing_in_the_game(self):
        edits = self.main.edits()
        for edit, typed in ((edits[0], "33"), (edits[8], "5000")):
            self.tikmar.click_node(edit)
            self.tikmar.keys("ctrl+a")
            self.tikmar.type(typed)
            wait_until(lambda: edit.text() == typed, 5, what=f"{typed!r} to be typed")

        self.tikmar.click_node(self.main.draw_button())
        wait_until(lambda: self.main.drawn()[0] != "", 5, what="the draw")
        self.assertEqual(self.main.ticket(), ["0", "0", "0", "0"], "the draw refreshes the ticket")
        self.assertEqual(self.main.bank(), str(START_MONEY - TICKET_PRICE),
                         "an empty ticket never wins, whatever the bank box said")


class WholeGameTest(GameTestCase):
    def test_an_empty_ticket_runs_into_bankruptcy_and_nova_starts_again(self):
        bank = START_MONEY
        for _ in range(5):
            _, bank = self.draw_and_check(bank)
            self.assertIsNone(self.tikmar.frame("Bankrot"))
            self.assertEqual(self.main.draw_button().name, "Losuj")
        self.assertEqual(bank, 0)
        last_draw = self.main.edit_texts()[4:]

        bankrupt = self.refused_draw()
        self.assertEqual([b.name for b in bankrupt.descendants() if b.role == "push button"],
                         ["Došli vám peníze"])
        draw_button = self.main.draw_button()
        self.assertEqual(draw_button.name, "Prohral jste !")
        self.assertFalse(draw_button.enabled)
        self.assertEqual(self.main.edit_texts()[4:], last_draw, "a refused draw keeps the last one")

        # A click on the disabled button does nothing.
        self.tikmar.click_node(draw_button)
        self.assertStillTrue(lambda: self.main.edit_texts()[4:] == last_draw,
                             "a click on the disabled draw button draws nothing")

        bankrupt.find("push button", "Došli vám peníze").press()
        self.tikmar.wait_frame_gone("Bankrot")

        self.tikmar.choose_menu("Hra", "Nova")
        wait_until(lambda: self.main.draw_button().name == "Losuj", 5, what="the draw button back")
        self.assertTrue(self.main.draw_button().enabled)
        self.assertEqual(self.main.bank(), "0", "the bank box keeps the old bank until a draw")
        self.assertEqual(self.main.ticket(), ["0", "0", "0", "0"])
        self.draw_and_check(START_MONEY)

    def test_a_played_ticket_is_settled_by_the_rules(self):
        self.pick(3, 17, 29, 38)
        bank = START_MONEY
        for turn in range(20):
            if turn == 10:
                # Change the third number half way, choosing its slot with the track bar.
                self.main.set_slot(2)
                self.pick(11)
                self.assertEqual(self.main.ticket(), ["3", "17", "11", "38"])
            if bank == 0:
                self.refused_draw()
                self.assertEqual(self.main.draw_button().name, "Prohral jste !")
                return
            _, bank = self.draw_and_check(bank)


class KnownDrawsTest(GameTestCase):
    """The generator is seeded with the clock in seconds, so the first draw
    tells the seed and every later draw can be foreseen. A player who clicks
    the next four numbers before each draw wins 300 a time, past every
    milestone up to the casino's ruin."""

    def find_seed(self, first_draw):
        earliest = int(self.tikmar.launched_wall_clock) - 1
        candidates = [seed for seed in range(earliest, int(time.time()) + 1)
                      if MinStd(seed).draw() == first_draw]
        self.assertEqual(len(candidates), 1,
                         f"no single clock seed near start-up draws {first_draw}")
        generator = MinStd(candidates[0])
        generator.draw()
        return generator

    def click_ticket_and_draw(self, numbers):
        for slot, number in enumerate(numbers):
            self.tikmar.click(*self.centers[number])
            wait_until(lambda: self.main.slot() == (slot + 1) % 4, 5, 0.01,
                       f"the click on {number} to fill slot {slot}")
        self.assertEqual(self.main.ticket(), [str(n) for n in numbers])
        bank_before = self.main.bank()
        self.tikmar.click(*self.centers["draw"])
        wait_until(lambda: self.main.bank() != bank_before, 5, 0.01, "the draw to settle")

    def assertShowsBandOfCoins(self, window):
        """Nine by two coins, 16 pixels apart, as the screen shows them."""
        coin = read_coin(os.path.join(self.assets, "coin.txt"))
        screen = window.grab(144, 84)
        for row in range(2):
            for column in range(9):
                wrong = [(x, y) for y in range(16) for x in range(16)
                         if screen[16 * row + y][16 * column + x] != coin[y][x]]
                self.assertEqual(wrong, [], f"pixels of coin {column + 1} in row {row + 1}")

    def test_foreseen_draws_pass_every_milestone_and_close_the_casino(self):
        self.centers = {n: self.tikmar.on_screen(b).center()
                        for n, b in self.main.number_buttons().items()}
        self.centers["draw"] = self.tikmar.on_screen(self.main.draw_button()).center()
        self.draw()
        generator = self.find_seed([int(t) for t in self.main.drawn()])
        bank = START_MONEY - TICKET_PRICE
        milestone = 1000
        while bank <= 10000:
            coming = generator.draw()
            self.click_ticket_and_draw(coming)
            self.assertEqual([int(t) for t in self.main.drawn()], coming)
            bank += 4 * HIT_PRIZE - TICKET_PRICE
            self.assertEqual(self.main.bank(), str(bank))
            if bank > milestone:
                # The milestone window shows the amount passed; while it stays
                # open the next milestone only changes its caption.
                milestone_window = self.tikmar.wait_frame(str(milestone))
                self.assertEqual(milestone_window.find("push button").name, "Prachy")
                if milestone == 1000:
                    if desktop_kind() == "x11":
                        self.assertPlacedAt("1000", 231, 200, 144, 84)
                    self.assertShowsBandOfCoins(self.tikmar.window("1000"))
                    # It may cover number buttons: the player drags it aside.
                    self.tikmar.window("1000").move_to(600, 400)
                    wait_until(lambda: self.tikmar.window("1000").content().x > 590, 5,
                               what="the milestone window to move aside")
                milestone += 1000
            if bank <= 10000:
                self.assertEqual(self.main.draw_button().name, "Losuj")

        ruined = self.tikmar.wait_frame("Kasíno krahuje")
        self.assertEqual(ruined.find("push button").name, "Zrujnoval jste kasíno !!")
        if desktop_kind() == "x11":
            self.assertPlacedAt("Kasíno krahuje", 215, 172, 266, 96)
        self.assertEqual(sorted(self.tikmar.frames()), sorted(["Tikmar", "Kasíno krahuje",
                                                               str(milestone - 1000)]))
        draw_button = self.main.draw_button()
        self.assertEqual(draw_button.name, "Kasíno zavřelo")
        self.assertFalse(draw_button.enabled)

        self.tikmar.choose_menu("Hra", "Nova")
        wait_until(lambda: self.main.draw_button().enabled, 5, what="the draw button enabled")
        self.assertEqual(self.main.draw_button().name, "Losuj")
        self.assertEqual(self.main.bank(), str(bank), "the bank box keeps the old bank")
        ticket = coming
        coming = generator.draw()
        self.draw()
        self.assertEqual([int(t) for t in self.main.drawn()], coming)
        hits = sum(1 for slot in ticket if slot in coming)
        self.assertEqual(self.main.bank(), str(START_MONEY + HIT_PRIZE * hits - TICKET_PRICE))
