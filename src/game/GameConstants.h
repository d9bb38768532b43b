// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The rules of the game, fixed for every ticket.
inline constexpr std::int32_t NumberCount = 40;  // numbers 1..40 can be picked and drawn
inline constexpr std::int32_t TicketSize = 4;    // slots on the ticket
inline constexpr std::int32_t DrawSize = 4;      // different numbers drawn per draw
inline constexpr std::int32_t TicketPrice = 20;  // charged for every draw
inline constexpr std::int32_t HitPrize = 80;     // paid for every (drawn number, slot) match
inline constexpr std::int32_t StartMoney = 100;  // bank at start and after a new game
inline constexpr std::int32_t FirstMilestone = 1000;
inline constexpr std::int32_t MilestoneStep = 1000;
inline constexpr std::int32_t CasinoLimit = 10000;  // a bank above this closes the casino
