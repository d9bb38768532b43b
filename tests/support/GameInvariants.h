// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

class TTicketGame;

// The rules every state of the game keeps, whatever was played: the slot
// cursor on the ticket, every slot empty or a number, the bank a
// non-negative multiple of the ticket price, the milestone a positive
// multiple of its step and never below the bank. Empty when all hold,
// otherwise each broken rule on a line of its own.
std::string BrokenGameRules(const TTicketGame& game);
