// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShotScenes.h"

#include <array>

namespace {

const std::array<std::int32_t, 4> Ticket{7, 12, 33, 40};

std::vector<std::int32_t> Repeat(const std::vector<std::int32_t>& draw, int times)
{
    std::vector<std::int32_t> draws;
    for (int i = 0; i < times; ++i)
        draws.insert(draws.end(), draw.begin(), draw.end());
    return draws;
}

std::vector<TShotScene> Scenes()
{
    const std::vector<std::int32_t> picks(Ticket.begin(), Ticket.end());
    const std::vector<std::int32_t> jackpot{40, 7, 33, 12};  // every slot hit: +300 a draw
    // clang-format off
    return {
        // name                          picks  draws                    draw clicks  menu item                window
        // One draw with two hits: 100 + 2 * 80 - 20 = 240.
        {QStringLiteral("main"),         picks, {12, 3, 40, 25},         1,           {},                      1},
        // 100 -> 400 -> 700 -> 1000 -> 1300: the fourth draw passes 1000.
        {QStringLiteral("milestone"),    picks, Repeat(jackpot, 4),      4,           {},                      2},
        {QStringLiteral("about"),        {},    {},                      0,           QStringLiteral("Abot1"), 3},
        // 34 winning draws take the bank from 100 to 10300, above 10000.
        {QStringLiteral("casino"),       picks, Repeat(jackpot, 34),     34,          {},                      4},
        // An empty ticket never wins: five draws spend the 100, the sixth is refused.
        {QStringLiteral("bankrupt"),     {},    Repeat({1, 2, 3, 4}, 5), 6,           {},                      5},
        {QStringLiteral("help"),         {},    {},                      0,           QStringLiteral("Help2"), 6},
    };
    // clang-format on
}

}  // namespace

std::optional<TShotScene> FindShotScene(const QString& name)
{
    for (const TShotScene& scene : Scenes()) {
        if (scene.Name == name)
            return scene;
    }
    return std::nullopt;
}

QStringList ShotSceneNames()
{
    QStringList names;
    for (const TShotScene& scene : Scenes())
        names << scene.Name;
    return names;
}
