# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game played by ear: keys only, with Debian's screen reader Orca, and
what Orca says as the proof. Each scenario is keys and the sentence that
must be heard in answer, once, whole and last."""

import re
import time

import pytest

from game_rules import CASINO_LIMIT, MILESTONE_STEP, foreseen_draws
from screen_reader import ScreenReader, is_key_echo

START_AGAIN = "Novou hru začnete v nabídce Hra, položka Nova."

# The main window's tab order: the number buttons, the ticket, "Losuj", the
# last draw and the bank, the slot track bar.
TAB_ORDER = ([str(n) for n in range(1, 41)] + [f"ticket {s}" for s in range(1, 5)] + ["Losuj"]
             + [f"drawn {s}" for s in range(1, 5)] + ["bank", "track bar"])

# Seconds between keys typed into a box, where nothing is said in answer.
KEY_PACE = 0.15

# A draw's answer: said at once, or read with the window the draw opens.
def ANSWERED(text):
    return text.startswith(("notification Taženo", "alert "))


# Orca 43 needs an X display; under Wayland the accessibility suite checks
# what it would be told.
pytestmark = pytest.mark.needs("screen_reader", reason="Orca 43 needs an X display")


@pytest.fixture(scope="module")
def orca(desktop):
    screen_reader = ScreenReader(desktop).start()
    yield screen_reader
    screen_reader.stop()


@pytest.fixture
def tolerated_stderr():
    # Qt asks the screen reader about every key and waits 100 ms for its
    # answer; when Orca, busy speaking, answers later, Qt delivers the keys
    # all the same, in their order, and warns twice: for the answer it
    # missed and for the one that came late.
    return re.compile(r"QSpiApplication::(keyEventError|notifyKeyboardListenerCallback) ")


def assert_heard(said, *phrases):
    """The phrases were said in this order, each once, and the last of them
    last: nothing came after the answer to cut it short. The echo of the key
    that brought the answer may come after it: Orca has the key from the
    desktop and the answer from the program, and under load it can log the
    two the other way round; an echo is the player's own key."""
    texts = [t.strip() for t in said]
    for phrase in phrases:
        assert texts.count(phrase) == 1, f"{phrase!r} once in {said}"
    places = [texts.index(p) for p in phrases]
    assert places == sorted(places), f"{phrases} in this order in {said}"
    after_echoes = [t.strip() for t in said if not is_key_echo(t)]
    assert after_echoes[-1] == phrases[-1], f"{phrases[-1]!r} last in {said}"


def told_draw(said):
    """The numbers of the draw as the answer tells them."""
    for text in said:
        found = re.search(r"Taženo (\d+), (\d+), (\d+) a (\d+)\.", text)
        if found:
            return [int(n) for n in found.groups()]
    pytest.fail(f"no draw told in {said}")


def spoken_name(control):
    """What Orca says first when the focus lands on a control of TAB_ORDER."""
    kind, _, slot = control.partition(" ")
    if kind == "ticket":
        return f"Tiket, políčko {slot} text."
    if kind == "drawn":
        return f"Tažené číslo {slot} text."
    if control == "bank":
        return "Banka text."
    if control == "track bar":
        return lambda text: text.startswith("Políčko tiketu slider ")
    return f"{control} push button."


def an_answer(text):
    """Anything Orca says that is not the echo of a key."""
    return not is_key_echo(text)


class EarPlayer:
    """A player with Orca, keys only, who listens to the answer to each key
    before pressing the next, as one who cannot see must: keys pressed
    faster than Orca answers would flood it, and in a flood Orca drops
    whatever does not come from the focused control, the game's answers
    among them. The keyboard focus is tracked along the tab order."""

    def __init__(self, tikmar, desktop, orca, startup):
        self.tikmar = tikmar
        self.desktop = desktop
        self.orca = orca
        self.startup = startup
        self.focus = "1"
        self.draw_enabled = True

    def key(self, key, answer=an_answer):
        """Presses a key and waits until Orca says `answer` (the text, or a
        test of it) in reply."""
        since = self.orca.mark()
        if key == "alt":
            # A quick synthetic Alt tap does not always open the menu.
            self.desktop.hold("alt", 0.3)
        else:
            self.desktop.keys(key)
        self.orca.wait_for(answer, since)

    def type(self, *keys):
        """Types into a box, which says nothing in answer, `KEY_PACE` apart."""
        for key in keys:
            self.desktop.keys(key)
            time.sleep(KEY_PACE)

    def press(self, *keys, until=an_answer):
        """Presses keys, each once the one before has been answered; returns
        what Orca said from the first one on, once it has said `until` in
        answer to the last and fallen silent."""
        since = self.orca.mark()
        for key in keys[:-1]:
            self.key(key)
        self.key(keys[-1], until)
        return [u.text for u in self.orca.wait_quiet(since)]

    def hear(self, keys, *phrases):
        """Presses keys and checks that the phrases are heard in answer."""
        said = self.press(*keys, until=phrases[-1])
        assert_heard(said, *phrases)
        return said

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
        """Tabs to a control, hearing each control on the way; with phrases,
        checks that they are heard on arriving."""
        chain = self.chain()
        since = self.orca.mark()
        for key in self.tabs(self.focus, control):
            place = chain.index(self.focus) + (1 if key == "Tab" else -1)
            self.focus = chain[place % len(chain)]
            self.key(key, spoken_name(self.focus))
        if phrases:
            self.orca.wait_for(phrases[-1], since)
            said = [u.text for u in self.orca.wait_quiet(since)]
            assert_heard(said, *phrases)
            return said
        return []

    def pick(self, number):
        self.go_to(str(number))
        return self.press("space", until=lambda text: text.startswith("notification"))

    def draw(self):
        self.go_to("Losuj")
        return self.press("space", until=ANSWERED)

    def win(self, coming):
        """Fills the ticket with the number of the coming draw cheapest to
        reach and draws; returns what Orca said to the draw."""
        number = min(coming, key=lambda n: len(self.tabs("Losuj", str(n))) * 2)
        self.go_to(str(number))
        for _ in range(4):
            self.key("space", lambda text: text.startswith("notification Políčko"))
        self.go_to("Losuj")
        return self.press("space", until=ANSWERED)


@pytest.fixture
def player(launch, desktop, orca, evidence):
    """The program started after Orca, as on a desktop with its screen
    reader on, and what Orca said as it started. Orca's own log of the test
    is kept if it fails."""
    evidence(".orca.log", lambda position=orca.log_position(): orca.log_since(position))
    since = orca.mark()
    tikmar = launch()
    orca.wait_for("1 push button.", since)
    return EarPlayer(tikmar, desktop, orca, orca.wait_quiet(since))


# -- playing ---------------------------------------------------------------

def test_start_up_tells_the_window_and_the_first_number(player):
    assert_heard([u.text for u in player.startup], "Tikmar frame.", "1 push button.")


def test_picks_tell_the_slot_filled_and_the_next_one(player):
    # keys  ->  the answer (the focus stays on the number button)
    for number, slot, following in ((7, 1, 2), (13, 2, 3), (22, 3, 4), (5, 4, 1), (40, 1, 2)):
        assert_heard(player.pick(number),
                     f"notification Políčko {slot}: {number}. Další políčko {following}.")


def test_track_bar_counts_slots_from_one_and_tells_what_the_slot_holds(player):
    player.pick(7)
    player.go_to("track bar", "Políčko tiketu slider 2.", "Prázdné.")
    player.hear(["Left"], "1")
    player.hear(["Right"], "2")
    player.hear(["Right", "Right"], "4")
    player.hear(["Home"], "1")
    # Back on it later: the slot it stands on and what that slot holds.
    player.go_to("bank")
    player.go_to("track bar", "Políčko tiketu slider 1.", "Číslo 7.")


def test_a_draw_tells_the_numbers_the_hits_and_the_bank(player):
    said = player.draw()
    assert_heard(said, "notification Taženo {}, {}, {} a {}. Žádný zásah. Banka 80."
                 .format(*told_draw(said)))
    # The bank box may say anything: the answer tells the game's bank.
    player.go_to("bank")
    player.type("ctrl+a", "9", "9", "9")
    said = player.draw()
    assert_heard(said, "notification Taženo {}, {}, {} a {}. Žádný zásah. Banka 60."
                 .format(*told_draw(said)))


def test_the_result_boxes_say_their_name_and_number_once(player):
    drawn = told_draw(player.draw())
    for slot, number in enumerate(drawn, start=1):
        player.go_to(f"drawn {slot}", f"Tažené číslo {slot} text.", f"{number}.")
    player.go_to("bank", "Banka text.", "80.")


# -- whole games -----------------------------------------------------------

def test_bankruptcy_and_a_new_game(player):
    for bank in (80, 60, 40, 20, 0):
        said = player.draw()
        assert_heard(said, "notification Taženo {}, {}, {} a {}. Žádný zásah. Banka {}."
                     .format(*told_draw(said), bank))
    player.hear(["space"], "alert Bankrot.",
                "Prohral jste ! Banka je prázdná. " + START_AGAIN,
                "Došli vám peníze push button.")
    player.draw_enabled = False
    # The draw button was disabled under the focus, which moved on.
    player.focus = "drawn 1"
    player.press("space", until="Tikmar frame.")

    player.hear(["alt", "Down", "Return"], "Hra.", "Nova.", "Nová hra. Banka 100.")
    player.draw_enabled = True
    said = player.draw()
    assert_heard(said, "notification Taženo {}, {}, {} a {}. Žádný zásah. Banka 80."
                 .format(*told_draw(said)))


@pytest.mark.timeout(600)
def test_a_lucky_game_up_to_the_casinos_ruin(player):
    """The generator is seeded with the clock in seconds, so the first draw
    tells the seed and every later draw can be foreseen. The player puts one
    number of the coming draw in all four slots: four hits, 300 a draw."""
    generator = foreseen_draws(player.tikmar.launched_wall_clock, told_draw(player.draw()))
    bank, milestone = 80, MILESTONE_STEP
    coming = generator.draw()
    said = player.win(coming)
    bank += 300
    assert_heard(said, "notification Taženo {}, {}, {} a {}. 4 zásahy, výhra 320. "
                       "Banka 380.".format(*coming))
    while bank <= CASINO_LIMIT:
        coming = generator.draw()
        said = player.win(coming)
        bank += 300
        told = "Taženo {}, {}, {} a {}. 4 zásahy, výhra 320. Banka {}.".format(*coming, bank)
        if bank <= milestone:
            assert_heard(said, "notification " + told)
        elif bank <= CASINO_LIMIT:
            # The milestone window has the focus next and is read whole,
            # with the draw that brought it; "Prachy" closes it and the
            # player is back on "Losuj".
            assert_heard(said, f"alert {milestone}.",
                         f"{told} Banka přesáhla {milestone}.", "Prachy push button.")
            player.hear(["space"], "Tikmar frame.", "Losuj push button.")
            milestone += MILESTONE_STEP
    # One draw passes the last milestone and ruins the casino: the casino
    # window has the focus, and tells the milestone too.
    assert_heard(said, "alert Kasíno krahuje.",
                 f"{told} Banka přesáhla 10000. Kasíno zavřelo. {START_AGAIN}",
                 "Zrujnoval jste kasíno !! push button.")
    # Closed, it leaves the milestone window.
    player.hear(["space"], "alert 10000.", "Prachy push button.")
    player.hear(["space"], "Tikmar frame.", "Tažené číslo 1 text.", f"{coming[0]}.")
    player.focus = "drawn 1"
    player.draw_enabled = False
    player.hear(["alt", "Down", "Return"], "Nová hra. Banka 100.")


# -- the secondary windows -------------------------------------------------

def test_help_is_read_whole_as_it_appears(player):
    player.hear(["alt", "Right", "Down", "Down", "Return"], "alert Nápověda.",
                "Tikmar V počítačové hře tikmar  se snažíte vyhrát co možná nejvíce "
                "peněz. Jeden ticket Vás stojí 20. když se trefíte  číslem vyhráváte 80. "
                "Přeji Vám hodně štěstí.",
                "OK push button.")
    player.hear(["space"], "Tikmar frame.", "1 push button.")


def test_about_reads_the_credits(player):
    player.hear(["alt", "Right", "Down", "Return"],
                "About dialog Hra TIKMAR, výrobce KORVEN, autor Quorvik, rok 1998.",
                "OK push button.")
