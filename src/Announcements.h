// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TicketGame.h"

#include <QString>

#include <cstdint>

// What the main window tells a screen reader after the player's actions, in
// Czech, from the model's own state: whatever the player typed into the
// boxes, the sentences say what the game holds. Slots are spoken as a
// player counts them, from 1.
namespace Announcements {

// A pick: the slot that got the number, and the slot the next pick fills.
QString Pick(std::int32_t slot, std::int32_t number, std::int32_t nextSlot);
// What a ticket slot holds, for the slot track bar. It names the slot: a
// screen reader says only what differs from what it said before.
QString SlotHolds(std::int32_t slot, std::int32_t number);
// A draw: the numbers drawn, the hits and the win, the bank after it, the
// milestone passed, and when the game has ended, why and how to start again,
// unless the window that tells that appears with the draw and is read as it
// does (`endWindowAppears`). Empty when nothing is left to say.
QString Draw(const TDrawResult& result, bool endWindowAppears = false);
QString NewGame(std::int32_t money);

}  // namespace Announcements
