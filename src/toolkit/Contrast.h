// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

#include <initializer_list>

// WCAG 2's contrast between two colours, and colours chosen by it.
namespace Contrast {

// What WCAG asks of text, and of the parts of a control that show its
// state (a focus ring, a frame).
inline constexpr double Text = 4.5;
inline constexpr double NonText = 3.0;

// From 1 (the same luminance) to 21 (black on white).
double Ratio(const QColor& first, const QColor& second);
// The lowest ratio of colour to any of the backgrounds.
double Lowest(const QColor& colour, std::initializer_list<QColor> backgrounds);

// The first of the candidates that reaches the ratio against every
// background; black or white, whichever does better, when none does.
QColor FirstReaching(std::initializer_list<QColor> candidates, double ratio,
                     std::initializer_list<QColor> backgrounds);

// The colour moved toward another (a background, to look softer) only as
// far as it keeps the ratio against every background; the colour itself
// when it has no room to move.
QColor FadedToward(const QColor& colour, const QColor& toward, double ratio,
                   std::initializer_list<QColor> backgrounds);

// The colour moved toward another (a stronger one, keeping some of its
// hue) only as far as it takes to reach the ratio against every
// background: the colour itself when it reaches it already, the other when
// nothing on the way does.
QColor StrengthenedToward(const QColor& colour, const QColor& toward, double ratio,
                          std::initializer_list<QColor> backgrounds);

}  // namespace Contrast
