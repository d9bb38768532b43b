// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

// How finely a colour is moved toward another: finer than 8-bit channels
// would show between most pairs.
constexpr int Steps = 64;

double Linear(int component)
{
    const double value = component / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

QColor Mix(const QColor& from, const QColor& to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto channel
        = [share](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * share)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

}  // namespace

double Ratio(const QColor& first, const QColor& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double Lowest(const QColor& colour, std::initializer_list<QColor> backgrounds)
{
    double lowest = 21.0;
    for (const QColor& background : backgrounds)
        lowest = std::min(lowest, Ratio(colour, background));
    return lowest;
}

QColor FirstReaching(std::initializer_list<QColor> candidates, double ratio,
                     std::initializer_list<QColor> backgrounds)
{
    for (const QColor& candidate : candidates) {
        if (Lowest(candidate, backgrounds) >= ratio)
            return candidate;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return Lowest(black, backgrounds) >= Lowest(white, backgrounds) ? black : white;
}

QColor FadedToward(const QColor& colour, const QColor& toward, double ratio,
                   std::initializer_list<QColor> backgrounds)
{
    // Each step loses contrast against a background it moves toward, so the
    // last step that keeps the ratio is the one to take.
    QColor faded = colour;
    for (int step = 1; step <= Steps; ++step) {
        const QColor next = Mix(colour, toward, static_cast<double>(step) / Steps);
        if (Lowest(next, backgrounds) < ratio)
            break;
        faded = next;
    }
    return faded;
}

QColor StrengthenedToward(const QColor& colour, const QColor& toward, double ratio,
                          std::initializer_list<QColor> backgrounds)
{
    for (int step = 0; step < Steps; ++step) {
        const QColor next = Mix(colour, toward, static_cast<double>(step) / Steps);
        if (Lowest(next, backgrounds) >= ratio)
            return next;
    }
    return toward;
}

}  // namespace Contrast
