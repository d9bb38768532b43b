# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game's rules as a player can know them: the money, and the draws
foreseen from the clock the generator is seeded with."""

import time

START_MONEY = 100
TICKET_PRICE = 20
HIT_PRIZE = 80
MILESTONE_STEP = 1000
CASINO_LIMIT = 10000


def settled_bank(bank_before, ticket, drawn):
    """The bank after one draw: 80 per ticket slot among the drawn, less 20."""
    hits = sum(1 for number in ticket if number in drawn)
    return bank_before + HIT_PRIZE * hits - TICKET_PRICE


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


def foreseen_draws(launched_wall_clock, first_draw):
    """The generator a run seeded with the clock, found from the run's first
    draw and left after it: its draw() tells every coming draw. Raises
    AssertionError unless exactly one second near the launch fits."""
    earliest = int(launched_wall_clock) - 1
    seeds = [seed for seed in range(earliest, int(time.time()) + 1)
             if MinStd(seed).draw() == list(first_draw)]
    assert len(seeds) == 1, f"no single clock seed near start-up draws {first_draw}: {seeds}"
    generator = MinStd(seeds[0])
    generator.draw()
    return generator
