// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameInvariants.h"

#include "TicketGame.h"

#include <cstdint>

namespace {

// Reads the game's state through its accessors and collects a sentence for each broken rule. No
// check stops the ones after it, so one call reports everything that is wrong. Line breaks go only
// between entries, which keeps the result empty when all rules hold.
void Add(std::string& broken, const std::string& rule)
{
    if (!broken.empty())
        broken += '\n';
    broken += rule;
}

}  // namespace

std::string BrokenGameRules(const TTicketGame& game)
{
    std::string broken;
    const std::int32_t slotPos = game.SlotPos();
    if (slotPos < 0 || slotPos >= TicketSize)
        Add(broken, "slot cursor " + std::to_string(slotPos) + " outside the ticket");
    for (std::int32_t slot = 0; slot < TicketSize; ++slot) {
        const std::int32_t number = game.Ticket(slot);
        // 0 is an empty slot, so the range runs from 0 up to and including NumberCount.
        if (number < 0 || number > NumberCount)
            Add(broken, "slot " + std::to_string(slot) + " holds " + std::to_string(number));
    }

    const std::int32_t money = game.Money();
    const std::int32_t milestone = game.Milestone();
    // The sign needs its own test, since a negative multiple also leaves remainder 0: with a price
    // of 10, -20 % 10 is 0.
    if (money < 0 || money % TicketPrice != 0)
        Add(broken,
            "bank " + std::to_string(money) + " is not a non-negative multiple of "
                + std::to_string(TicketPrice));
    if (milestone <= 0 || milestone % MilestoneStep != 0)
        Add(broken,
            "milestone " + std::to_string(milestone) + " is not a positive multiple of "
                + std::to_string(MilestoneStep));
    // A passed milestone is raised at once, and one draw wins less than a step.
    if (money > milestone)
        Add(broken,
            "bank " + std::to_string(money) + " above the next milestone "
                + std::to_string(milestone));
    return broken;
}
