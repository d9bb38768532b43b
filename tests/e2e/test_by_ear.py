# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game played by ear: keys only, with Debian's screen reader Orca, and
what Orca says as the proof. Each scenario is keys and the sentence that
must be heard in answer, once, whole and last."""

import re
import time

from e2e_case import TikmarTestCase, desktop_kind, only_on
from screen_reader import ScreenReader
from test_game import MinStd

START_AGAIN = "Novou hru začnete v nabídce Hra, položka Nova."

# The main window's tab order: the number buttons, the ticket, "Losuj", the
# last draw and the bank, the slot track bar.
TAB_ORDER = ([str(n) for n in range(1, 41)] + [f"ticket {s}" for s in range(1, 5)] + ["Losuj"]
             + [f"drawn {s}" for s in range(1, 5)] + ["bank", "track bar"])

# Seconds between keys: a brisk typist, and a quick one for the draws that
# only lead up to a scenario.
KEY_PACE = 0.15
QUICK_PACE = 0.05

# A draw's answer: said at once, or read with the window the draw opens.
def ANSWERED(text):
    return text.startswith(("notification Taženo", "alert "))


_screen_reader = None


def setUpModule():
    global _screen_reader
    if desktop_kind() != "x11":
        return
    from e2e_case import _context

    _screen_reader = ScreenReader(_context["desktop"]).start()


def tearDownModule():
    if _screen_reader is not None:
        _screen_reader.stop()


class ByEarTestCase(TikmarTestCase):
    """A player with Orca. The program starts after Orca, as on a desktop
    with its screen reader on; the keyboard focus is tracked along the tab
    order."""

    def setUp(self):
        if desktop_kind() != "x11":
            self.skipTest("Orca 43 needs an X display; under Wayland the accessibility "
                          "suite checks what it would be told")
        self.orca = _screen_reader
        self.since = self.orca.mark()
        super().setUp()
        self.orca.wait_for("1 push button.", self.since)
        self.startup = self.orca.wait_quiet(self.since)
        self.focus = "1"
        self.draw_enabled = True

    def tearDown(self):
        # Qt asks the screen reader about every key and waits 100 ms for its
        # answer; when Orca, busy speaking, answers later, Qt delivers the
        # keys all the same, in their order, and warns twice: for the answer
        # it missed and for the one that came late.
        printed = [line for line in self.tikmar.stderr().splitlines()
                   if not line.startswith(("QSpiApplication::keyEventError ",
                                           "QSpiApplication::notifyKeyboardListenerCallback "))]
        self.assertEqual(printed, [], "the program printed on stderr")

    # -- keys and what they bring -----------------------------------------

    def press(self, *keys, pace=KEY_PACE, until=None):
        """Presses keys, `pace` seconds apart; returns what Orca said from
        the first one on, once it has said `until` (if given) and fallen
        silent."""
        since = self.orca.mark()
        for key in keys:
            if key == "alt":
                # A quick synthetic Alt tap does not always open the menu.
                self.desktop.hold("alt", 0.3)
            else:
                self.desktop.keys(key)
            time.sleep(pace)
        if until is not None:
            self.orca.wait_for(until, since)
        return [u.text for u in self.orca.wait_quiet(since)]

    def hear(self, keys, *phrases):
        """Presses keys and checks that the phrases are heard in answer."""
        said = self.press(*keys, until=phrases[-1])
        self.assertHeard(said, *phrases)
        return said

    def assertHeard(self, said, *phrases):
        """The phrases were said in this order, each once, and the last of
        them last: nothing came after the answer to cut it short."""
        texts = [t.strip() for t in said]
        for phrase in phrases:
            self.assertEqual(texts.count(phrase), 1, f"{phrase!r} once in {said}")
        places = [texts.index(p) for p in phrases]
        self.assertEqual(places, sorted(places), f"{phrases} in this order in {said}")
        self.assertEqual(texts[-1], phrases[-1], f"{phrases[-1]!r} last in {said}")

    def chain(self):
        return [c for c in TAB_ORDER if c != "Losuj" or self.draw_enabled]

    def tabs(self, start, end):
        """The keys that move the focus from one control to another, the
        shorter way round the tab order."""
        chain = self.chain()
        steps = (chain.index(end) - chain.index(start)) % len(chain)
        if steps <= len(chain) // 2:
            return ["Tab"] * steps
        return ["shift+Tab"] * (len(chain) - steps)

    def go_to(self, control, *phrases):
        """Tabs to a control; with phrases, checks that they are heard."""
        keys = self.tabs(self.focus, control)
        self.focus = control
        if phrases:
            return self.hear(keys, *phrases)
        return self.press(*keys) if keys else []

    def pick(self, number, times=1):
        self.go_to(str(number))
        return self.press(*["space"] * times, until=lambda text: text.startswith("notification"))

    def draw(self):
        self.go_to("Losuj")
        return self.press("space", until=ANSWERED)

    def drawn(self, said):
        """The numbers of the draw as the answer tells them."""
        for text in said:
            found = re.search(r"Taženo (\d+), (\d+), (\d+) a (\d+)\.", text)
            if found:
                return [int(n) for n in found.groups()]
        self.fail(f"no draw told in {said}")


class PlayingByEarTest(ByEarTestCase):
    def test_start_up_tells_the_window_and_the_first_number(self):
        self.assertHeard([u.text for u in self.startup], "Tikmar frame.", "1 push button.")

    def test_picks_tell_the_slot_filled_and_the_next_one(self):
        # keys  ->  the answer (the focus stays on the number button)
        for number, slot, following in ((7, 1, 2), (13, 2, 3), (22, 3, 4), (5, 4, 1), (40, 1, 2)):
            said = self.pick(number)
            self.assertHeard(said, f"notification Políčko {slot}: {number}. "
                                   f"Další políčko {following}.")

    def test_track_bar_counts_slots_from_one_and_tells_what_the_slot_holds(self):
        self.pick(7)
        self.go_to("track bar", "Políčko tiketu slider 2.", "Prázdné.")
        self.hear(["Left"], "1")
        self.hear(["Right"], "2")
        self.hear(["Right", "Right"], "4")
        self.hear(["Home"], "1")
        # Back on it later: the slot it stands on and what that slot holds.
        self.go_to("bank")
        self.go_to("track bar", "Políčko tiketu slider 1.", "Číslo 7.")

    def test_a_draw_tells_the_numbers_the_hits_and_the_bank(self):
        said = self.draw()
        drawn = self.drawn(said)
        self.assertHeard(said, "notification Taženo {}, {}, {} a {}. Žádný zásah. Banka 80."
                         .format(*drawn))
        # The bank box may say anything: the answer tells the game's bank.
        self.go_to("bank")
        self.press("ctrl+a", "9", "9", "9")
        said = self.draw()
        self.assertHeard(said, "notification Taženo {}, {}, {} a {}. Žádný zásah. Banka 60."
                         .format(*self.drawn(said)))

    def test_the_result_boxes_say_their_name_and_number_once(self):
        said = self.draw()
        drawn = self.drawn(said)
        for slot, number in enumerate(drawn, start=1):
            self.go_to(f"drawn {slot}", f"Tažené číslo {slot} text.", f"{number}.")
        self.go_to("bank", "Banka text.", "80.")


class WholeGameByEarTest(ByEarTestCase):
    def test_bankruptcy_and_a_new_game(self):
        for bank in (80, 60, 40, 20, 0):
            said = self.draw()
            self.assertHeard(said, "notification Taženo {}, {}, {} a {}. Žádný zásah. Banka {}."
                             .format(*self.drawn(said), bank))
        self.hear(["space"], "alert Bankrot.",
                         "Prohral jste ! Banka je prázdná. " + START_AGAIN,
                         "Došli vám peníze push button.")
        self.draw_enabled = False
        # The draw button was disabled under the focus, which moved on.
        self.focus = "drawn 1"
        self.press("space", until="Tikmar frame.")

        self.hear(["alt", "Down", "Return"], "Hra.", "Nova.", "Nová hra. Banka 100.")
        self.draw_enabled = True
        said = self.draw()
        self.assertHeard(said, "notification Taženo {}, {}, {} a {}. Žádný zásah. Banka 80."
                         .format(*self.drawn(said)))


class ForeseenDrawsByEarTest(ByEarTestCase):
    """The generator is seeded with the clock in seconds, so the first draw
    tells the seed and every later draw can be foreseen. The player puts one
    number of the coming draw in all four slots: four hits, 300 a draw."""

    def setUp(self):
        super().setUp()
        said = self.draw()
        first = self.drawn(said)
        earliest = int(self.tikmar.launched_wall_clock) - 1
        seeds = [seed for seed in range(earliest, int(time.time()) + 1)
                 if MinStd(seed).draw() == first]
        self.assertEqual(len(seeds), 1, f"no single clock seed near start-up draws {first}")
        self.generator = MinStd(seeds[0])
        self.generator.draw()
        self.bank = 80
        self.milestone = 1000

    def win(self):
        """Fills the ticket with the cheapest number to reach of the coming
        draw and draws; returns what Orca said to the draw."""
        coming = self.generator.draw()
        number = min(coming, key=lambda n: len(self.tabs("Losuj", str(n))) * 2)
        self.press(*self.tabs(self.focus, str(number)), "space", "space", "space", "space",
                   *self.tabs(str(number), "Losuj"), pace=QUICK_PACE)
        self.focus = "Losuj"
        said = self.press("space", until=ANSWERED)
        self.bank += 4 * 80 - 20
        return said, coming

    def test_a_lucky_game_up_to_the_casinos_ruin(self):
        said, coming = self.win()
        self.assertHeard(said, "notification Taženo {}, {}, {} a {}. 4 zásahy, výhra 320. "
                               "Banka 380.".format(*coming))
        while self.bank <= 10000:
            said, coming = self.win()
            told = "Taženo {}, {}, {} a {}. 4 zásahy, výhra 320. Banka {}.".format(
                *coming, self.bank)
            if self.bank <= self.milestone:
                self.assertHeard(said, "notification " + told)
            elif self.bank <= 10000:
                # The milestone window has the focus next and is read whole,
                # with the draw that brought it; "Prachy" closes it and the
                # player is back on "Losuj".
                self.assertHeard(said, f"alert {self.milestone}.",
                                 f"{told} Banka přesáhla {self.milestone}.", "Prachy push button.")
                self.hear(["space"], "Tikmar frame.", "Losuj push button.")
                self.milestone += 1000
        # One draw passes the last milestone and ruins the casino: the casino
        # window has the focus, and tells the milestone too.
        self.assertHeard(said, "alert Kasíno krahuje.",
                         f"{told} Banka přesáhla 10000. Kasíno zavřelo. {START_AGAIN}",
                         "Zrujnoval jste kasíno !! push button.")
        # Closed, it leaves the milestone window.
        self.hear(["space"], "alert 10000.", "Prachy push button.")
        self.hear(["space"], "Tikmar frame.", "Tažené číslo 1 text.", f"{coming[0]}.")
        self.focus = "drawn 1"
        self.draw_enabled = False
        self.hear(["alt", "Down", "Return"], "Nová hra. Banka 100.")


class HelpAndAboutByEarTest(ByEarTestCase):
    def test_help_is_read_whole_as_it_appears(self):
        self.hear(["alt", "Right", "Down", "Down", "Return"], "alert Nápověda.",
                         "Tikmar V počítačové hře tikmar  se snažíte vyhrát co možná nejvíce "
                         "peněz. Jeden ticket Vás stojí 20. když se trefíte  číslem vyhráváte 80. "
                         "Přeji Vám hodně štěstí.",
                         "OK push button.")
        self.hear(["space"], "Tikmar frame.", "1 push button.")

    def test_about_reads_the_credits(self):
        self.hear(["alt", "Right", "Down", "Return"], "About dialog Hra TIKMAR, výrobce KORVEN, autor Quorvik, rok 1998.",
                         "OK push button.")
