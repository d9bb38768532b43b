# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game played by ear: keys only, with Debian's screen reader Orca, and
what Orca says as the proof. Each scenario is keys and what must be heard in
answer, once, whole and last. What the game says is one table, GAME_SAYS;
how Orca says it, where its versions differ, is another, ORCA_SAYS."""

import re
import time

import pytest

from desktops import wait_until
from game_rules import CASINO_LIMIT, HIT_PRIZE, MILESTONE_STEP, foreseen_draws
from screen_reader import ScreenReader

# Everything the game says in this suite, in its own (Czech) words: the
# names of its windows and controls, and its answers, with the fields a
# scenario fills in. How Orca says each kind of thing is in ORCA_SAYS.
GAME_SAYS = {
    "main window": "Tikmar",
    "number": "{number}",
    "ticket box": "Tiket, políčko {slot}",
    "drawn box": "Tažené číslo {slot}",
    "bank box": "Banka",
    "track bar": "Políčko tiketu",
    "box holds": "{number}",
    "slot empty": "Políčko {slot}: prázdné.",
    "slot holds": "Políčko {slot}: {number}.",
    "pick": "Políčko {slot}: {number}. Další políčko {next}.",
    "draw": "Taženo {0}, {1}, {2} a {3}. {hits} Banka {bank}.",
    "no hit": "Žádný zásah.",
    "one hit": "1 zásah, výhra 80.",
    "four hits": "4 zásahy, výhra 320.",
    "milestone passed": " Banka přesáhla {milestone}.",
    "casino closed": "Kasíno zavřelo. Novou hru začnete v nabídce Hra, položka Nova.",
    "bankrupt": "Prohral jste ! Banka je prázdná. "
                "Novou hru začnete v nabídce Hra, položka Nova.",
    "new game": "Nová hra. Banka 100.",
    "draw button": "Losuj",
    "menu Hra": "Hra",
    "item Nova": "Nova",
    "milestone window": "{milestone}",
    "milestone button": "Prachy",
    "bankrupt window": "Bankrot",
    "bankrupt button": "Došli vám peníze",
    "casino window": "Kasíno krahuje",
    "casino button": "Zrujnoval jste kasíno !!",
    "help window": "Nápověda",
    "help title": "Tikmar",
    "help text": "V počítačové hře tikmar  se snažíte vyhrát co možná nejvíce peněz. "
                 "Jeden ticket Vás stojí 20. když se trefíte  číslem vyhráváte 80. "
                 "Přeji Vám hodně štěstí.",
    "about window": "About",
    "credits": "Hra TIKMAR, výrobce KORVEN, autor Quorvik, rok 1998.",
    "ok button": "OK",
}

# How Orca presents each kind of thing, per its version, as the utterances
# it says: "{}" is the game's name of the thing, a further "{}" what goes
# with it. The versions differ in Orca's own words only: its word for a
# push button (AT-SPI's own since Debian 13: "button"), the stop after a
# frame's name, a slider's position as a percentage (48, from the track
# bar's numbers, which start at 0), how it says an answer told at once
# (43 hears it from a notification, 48 as Qt 6.8's announcement), whether
# it reads a control a click has focused (43 follows the pointer there in
# silence), and the labels of a window it reads (48 leaves out a label of
# one word). Orca 51 drops its full stops but the slider's, names a menu as
# one, says an answer told as a window appears before the window's focused
# control, and names an alert the focus comes back to without its role.
ORCA_SAYS = {
    43: {
        "frame": ["{} frame."],
        "button": ["{} push button."],
        "text": ["{} text."],
        "slider": ["{} slider {}."],
        "alert": ["alert {}."],
        "alert again": ["alert {}."],
        "at once": ["notification.", "{}"],
        "clicked": [],
        "help": ["{} {}"],
        "value": ["{}."],
        "menu": ["{}."],
        "menu item": ["{}."],
        "answer before control": False,
    },
    48: {
        "frame": ["{} frame"],
        "button": ["{} button."],
        "text": ["{} text."],
        "slider": ["{} slider {} {} percent."],
        "alert": ["alert {}."],
        "alert again": ["alert {}."],
        "at once": ["{}"],
        "clicked": ["{} button."],
        "help": ["{1}"],
        "value": ["{}."],
        "menu": ["{}."],
        "menu item": ["{}."],
        "answer before control": False,
    },
    51: {
        "frame": ["{}"],
        "button": ["{} button"],
        "text": ["{} text"],
        "slider": ["{} slider {} {} percent."],
        "alert": ["alert {}"],
        "alert again": ["{}"],
        "at once": ["{}"],
        "clicked": ["{} button"],
        "help": ["{1}"],
        "value": ["{}"],
        "menu": ["{} menu"],
        "menu item": ["{}"],
        "answer before control": True,
    },
}

# Seconds between keys typed into a box, where nothing is said in answer.
KEY_PACE = 0.15

# The main window's tab order: the number buttons, the ticket, "Losuj", the
# last draw and the bank, the slot track bar.
TAB_ORDER = ([str(n) for n in range(1, 41)] + [f"ticket {s}" for s in range(1, 5)] + ["Losuj"]
             + [f"drawn {s}" for s in range(1, 5)] + ["bank", "track bar"])

# Orca 43 needs an X display; under Wayland the accessibility suite checks
# what it would be told.
pytestmark = pytest.mark.needs("screen_reader", reason="Orca needs an X display")


class Says:
    """What Orca says of the game, in the words of the Orca that runs; each
    call gives the utterances, in order."""

    def __init__(self, version):
        if version not in ORCA_SAYS:
            pytest.fail(f"no words known for Orca {version}, only for {sorted(ORCA_SAYS)}")
        self.version = version
        self.orca = ORCA_SAYS[version]

    @staticmethod
    def game(what, *values, **fields):
        return GAME_SAYS[what].format(*values, **fields)

    def __call__(self, kind, *texts):
        """`kind` as Orca presents it ("button", "alert", ...), with the
        game's texts for it."""
        return [line.format(*texts) for line in self.orca[kind]]

    def of(self, kind, what, **fields):
        """A window or control of the game, named by its entry in GAME_SAYS."""
        return self(kind, self.game(what, **fields))

    def answer(self, sentence):
        """An answer the game tells at once, the focus staying where it is.
        (One told with a control the focus lands on is said after it, as
        the sentence alone.)"""
        return self("at once", sentence)

    def shown(self, window, control, answer):
        """A window an action shows, read whole, the control that takes its
        focus, and the action's answer, in the order Orca says them."""
        if self.orca["answer before control"]:
            return [*window, answer, *control]
        return [*window, *control, answer]

    def slider(self, slot):
        """The track bar as the focus lands on it, on a slot from 1."""
        return self("slider", self.game("track bar"), slot, (slot - 1) * 100 // 3)

    def draw(self, drawn, bank, hits="no hit", milestone=None):
        """The game's sentence for a draw."""
        sentence = self.game("draw", *drawn, hits=self.game(hits), bank=bank)
        if milestone:
            sentence += self.game("milestone passed", milestone=milestone)
        return sentence

    def name_of(self, control):
        """What Orca says first when the focus lands on a control of
        TAB_ORDER: its name and role."""
        kind, _, slot = control.partition(" ")
        if kind == "ticket":
            return self.of("text", "ticket box", slot=slot)[0]
        if kind == "drawn":
            return self.of("text", "drawn box", slot=slot)[0]
        if control == "bank":
            return self.of("text", "bank box")[0]
        if control == "track bar":
            prefix = self.game("track bar") + " slider "
            return lambda text: text.startswith(prefix)
        return self("button", control)[0]


def assert_heard(said, *phrases):
    """The phrases were said in this order, each once, and the last of them
    last: nothing came after the answer to cut it short."""
    texts = [t.strip() for t in said]
    for phrase in phrases:
        assert texts.count(phrase) == 1, f"{phrase!r} once in {said}"
    places = [texts.index(p) for p in phrases]
    assert places == sorted(places), f"{phrases} in this order in {said}"
    assert texts[-1] == phrases[-1], f"{phrases[-1]!r} last in {said}"


def told_draw(said):
    """The numbers of the draw as the answer tells them."""
    for text in said:
        found = re.search(r"Taženo (\d+), (\d+), (\d+) a (\d+)\.", text)
        if found:
            return [int(n) for n in found.groups()]
    pytest.fail(f"no draw told in {said}")


def anything(text):
    return bool(text.strip())


class EarPlayer:
    """A player with Orca, keys only, who listens to the answer to each key
    before pressing the next, as one who cannot see must: keys pressed
    faster than Orca answers would flood it, and in a flood Orca drops
    whatever does not come from the focused control, the game's answers
    among them. The keyboard focus is tracked along the tab order. Orca
    echoes no keys here: the game's answers are what is listened to."""

    def __init__(self, tikmar, desktop, orca, says, startup):
        self.tikmar = tikmar
        self.desktop = desktop
        self.orca = orca
        self.says = says
        self.startup = startup
        self.focus = "1"
        self.draw_enabled = True

    def key(self, key, answer=anything):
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

    def press(self, *keys, until=anything):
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
            self.key(key, self.says.name_of(self.focus))
        if phrases:
            self.orca.wait_for(phrases[-1], since)
            said = [u.text for u in self.orca.wait_quiet(since)]
            assert_heard(said, *phrases)
            return said
        return []

    def pick(self, number):
        self.go_to(str(number))
        last = self.says.answer("Políčko")[-1]
        return self.press("space", until=lambda text: text.startswith(last.rstrip(".")))

    def draw(self):
        self.go_to("Losuj")
        return self.press("space", until=self.answered_draw)

    def answered_draw(self, text):
        """A draw's answer: said at once, or after the window the draw
        opens, or that window telling how the game ended."""
        return text.startswith((self.says.answer("Taženo")[-1], "Taženo", self.says.game("bankrupt")))

    def click(self, control, until):
        """Clicks a control of the main window with the pointer, as a player
        with a mouse does: the press moves the focus there."""
        main = self.tikmar.main()
        node = main.draw_button() if control == "Losuj" else main.number_button(int(control))
        since = self.orca.mark()
        self.tikmar.click_node(node)
        self.focus = control
        self.orca.wait_for(until, since)
        return [u.text for u in self.orca.wait_quiet(since)]

    def win(self, coming):
        """Fills the ticket with the number of the coming draw cheapest to
        reach and draws; returns what Orca said to the draw."""
        number = min(coming, key=lambda n: len(self.tabs("Losuj", str(n))) * 2)
        self.go_to(str(number))
        picked = self.says.answer("Políčko")[-1]
        for _ in range(4):
            self.key("space", lambda text: text.startswith(picked))
        self.go_to("Losuj")
        return self.press("space", until=self.answered_draw)


@pytest.fixture
def orca(desktop):
    # A fresh Orca for every run of the program: Orca 48 remembers the
    # objects of a program that has ended by their address in its own
    # memory, and takes a new program's objects that come to lie there for
    # dead, saying nothing of them.
    screen_reader = ScreenReader(desktop, key_echo=False).start()
    yield screen_reader
    screen_reader.stop()


@pytest.fixture(scope="module")
def says():
    return Says(ScreenReader.version())


@pytest.fixture
def tolerated_stderr(qt_messages):
    return qt_messages("late key answer", "unknown window event")


@pytest.fixture
def player(launch, desktop, orca, says, evidence):
    """The program started after Orca, as on a desktop with its screen
    reader on, and what Orca said as it started. Orca's own log of the test
    is kept if it fails."""
    evidence(".orca.log", lambda position=orca.log_position(): orca.log_since(position))
    since = orca.mark()
    tikmar = launch()
    orca.wait_for(says("button", "1")[0], since)
    return EarPlayer(tikmar, desktop, orca, says, orca.wait_quiet(since))


# -- playing ---------------------------------------------------------------

def test_start_up_tells_the_window_and_the_first_number(player, says):
    assert_heard([u.text for u in player.startup],
                 *says.of("frame", "main window"), *says("button", "1"))


def test_picks_tell_the_slot_filled_and_the_next_one(player, says):
    # keys  ->  the answer (the focus stays on the number button)
    for number, slot, following in ((7, 1, 2), (13, 2, 3), (22, 3, 4), (5, 4, 1), (40, 1, 2)):
        assert_heard(player.pick(number), *says.answer(
            says.game("pick", slot=slot, number=number, next=following)))


def test_track_bar_counts_slots_from_one_and_tells_what_the_slot_holds(player, says):
    player.pick(7)
    player.go_to("track bar", *says.slider(2), says.game("slot empty", slot=2))
    # A move tells what the slot it goes to holds, then the track bar's new
    # place, even where the slot before held the same.
    player.hear(["Left"], *says.answer(says.game("slot holds", slot=1, number=7)), "1")
    player.hear(["Right"], *says.answer(says.game("slot empty", slot=2)), "2")
    player.hear(["Right"], *says.answer(says.game("slot empty", slot=3)), "3")
    player.hear(["Right"], *says.answer(says.game("slot empty", slot=4)), "4")
    player.hear(["Home"], *says.answer(says.game("slot holds", slot=1, number=7)), "1")
    # Back on it later: the slot it stands on and what that slot holds.
    # (Orca 48 keeps what it has made of a control for up to two seconds,
    # whatever the control says meanwhile: a player back sooner would hear
    # the slot left before. The player comes back once Orca has let go.)
    player.go_to("bank")
    player.orca.forget_made_speech()
    player.go_to("track bar", *says.slider(1), says.game("slot holds", slot=1, number=7))


def test_a_draw_tells_the_numbers_the_hits_and_the_bank(player, says):
    said = player.draw()
    assert_heard(said, *says.answer(says.draw(told_draw(said), 80)))
    # The bank box may say anything: the answer tells the game's bank.
    player.go_to("bank")
    player.type("ctrl+a", "9", "9", "9")
    said = player.draw()
    assert_heard(said, *says.answer(says.draw(told_draw(said), 60)))


def test_the_result_boxes_say_their_name_and_number_once(player, says):
    drawn = told_draw(player.draw())
    for slot, number in enumerate(drawn, start=1):
        player.go_to(f"drawn {slot}", *says.of("text", "drawn box", slot=slot),
                     *says("value", says.game("box holds", number=number)))
    player.go_to("bank", *says.of("text", "bank box"),
                 *says("value", says.game("box holds", number=80)))


def test_a_pick_and_a_draw_by_mouse_are_answered(player, says):
    # The press moves the focus to the button, which Orca may read; the
    # answer comes at once.
    answer = says.game("pick", slot=1, number=7, next=2)
    assert_heard(player.click("7", until=answer), *says("clicked", "7"), *says.answer(answer))
    said = player.click("Losuj", until=lambda text: text.startswith("Taženo"))
    drawn = told_draw(said)
    bank = 80 + HIT_PRIZE * (7 in drawn)
    hits = "no hit" if bank == 80 else "one hit"
    assert_heard(said, *says("clicked", says.game("draw button")),
                 *says.answer(says.draw(drawn, bank, hits=hits)))


def test_a_braille_display_shows_each_answer_told_at_once_whole(player, says):
    since = player.orca.braille_mark()
    player.pick(7)
    drawn = told_draw(player.draw())
    bank = 80 + HIT_PRIZE * (7 in drawn)
    for answer in (says.game("pick", slot=1, number=7, next=2),
                   says.draw(drawn, bank, hits="no hit" if bank == 80 else "one hit")):
        wait_until(lambda: answer in player.orca.brailled(since), 5,
                   what=f"the braille display to show {answer!r}")


# -- whole games -----------------------------------------------------------

def test_bankruptcy_and_a_new_game(player, says):
    for bank in (80, 60, 40, 20, 0):
        said = player.draw()
        assert_heard(said, *says.answer(says.draw(told_draw(said), bank)))
    player.hear(["space"], *says.of("alert", "bankrupt window"), says.game("bankrupt"),
                *says.of("button", "bankrupt button"))
    player.draw_enabled = False
    # The draw button was disabled under the focus, which moved on.
    player.focus = "drawn 1"
    player.press("space", until=says.of("frame", "main window")[-1])

    player.hear(["alt", "Down", "Return"], *says.of("menu", "menu Hra"),
                *says.of("menu item", "item Nova"),
                says.game("new game"))
    player.draw_enabled = True
    said = player.draw()
    assert_heard(said, *says.answer(says.draw(told_draw(said), 80)))


@pytest.mark.timeout(600)
def test_a_lucky_game_up_to_the_casinos_ruin(player, says):
    """The generator is seeded with the clock in seconds, so the first draw
    tells the seed and every later draw can be foreseen. The player puts one
    number of the coming draw in all four slots: four hits, 300 a draw."""
    generator = foreseen_draws(player.tikmar.launched_wall_clock, told_draw(player.draw()))
    bank, milestone = 80, MILESTONE_STEP
    coming = generator.draw()
    said = player.win(coming)
    bank += 300
    assert_heard(said, *says.answer(says.draw(coming, 380, hits="four hits")))
    while bank <= CASINO_LIMIT:
        coming = generator.draw()
        said = player.win(coming)
        bank += 300
        if bank <= milestone:
            assert_heard(said, *says.answer(says.draw(coming, bank, hits="four hits")))
        elif bank <= CASINO_LIMIT:
            # The milestone window has the focus next and is read whole,
            # then the draw that brought it; "Prachy" closes it and the
            # player is back on "Losuj".
            assert_heard(said, *says.shown(
                says.of("alert", "milestone window", milestone=milestone),
                says.of("button", "milestone button"),
                says.draw(coming, bank, hits="four hits", milestone=milestone)))
            player.hear(["space"], *says.of("frame", "main window"),
                        *says.of("button", "draw button"))
            milestone += MILESTONE_STEP
    # One draw passes the last milestone and ruins the casino: the casino
    # window has the focus and tells the end, then the draw tells the
    # milestone too.
    assert_heard(said, *says.shown(
        [*says.of("alert", "casino window"), says.game("casino closed")],
        says.of("button", "casino button"),
        says.draw(coming, bank, hits="four hits", milestone=10000)))
    # Closed, it leaves the milestone window.
    player.hear(["space"], *says.of("alert again", "milestone window", milestone=10000),
                *says.of("button", "milestone button"))
    player.hear(["space"], *says.of("frame", "main window"),
                *says.of("text", "drawn box", slot=1),
                *says("value", says.game("box holds", number=coming[0])))
    player.focus = "drawn 1"
    player.draw_enabled = False
    player.hear(["alt", "Down", "Return"], says.game("new game"))


# -- the secondary windows -------------------------------------------------

# Where the keyboard focus may be when a window is opened from the menu: a
# number button, the draw button, a text box. The menu hands the focus back
# there as it closes, and a screen reader hears that before the window.
OPENED_FROM = ["1", "Losuj", "bank"]


def hear_window(player, says, keys, *phrases):
    """Keys that open a window from the menu, and the window read whole,
    once and last: the main window and the control the menu handed the
    focus back to may be heard before the window, never after it starts."""
    left = player.focus
    said = player.press(*keys, until=phrases[-1])
    assert_heard(said, *phrases)
    texts = [text.strip() for text in said]
    after = texts[texts.index(phrases[0]):]
    main = (says.of("frame", "main window")[0], says.name_of(left))
    assert not any(text in main for text in after), \
        f"the main window heard again after the window in {said}"


def back_where_it_was(player, says, control):
    """Closed, the window hands the focus back to the control it was opened
    from, heard in the main window."""
    name = says.name_of(control)
    said = [text.strip() for text in player.press("space", until=name)]
    frame = says.of("frame", "main window")[0]
    assert said.count(frame) == 1 and name in said[said.index(frame):], said


@pytest.mark.parametrize("control", OPENED_FROM)
def test_help_is_read_whole_as_it_appears(player, says, control):
    player.go_to(control)
    hear_window(player, says, ["alt", "Right", "Down", "Down", "Return"],
                *says.of("alert", "help window"),
                *says("help", says.game("help title"), says.game("help text")),
                *says.of("button", "ok button"))
    back_where_it_was(player, says, control)


@pytest.mark.parametrize("control", OPENED_FROM)
def test_about_reads_the_credits(player, says, control):
    player.go_to(control)
    hear_window(player, says, ["alt", "Right", "Down", "Return"],
                *says.of("alert", "about window"), says.game("credits"),
                *says.of("button", "ok button"))
