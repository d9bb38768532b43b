// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QStyle>

class QSlider;

// Where the style draws a part of the slider: its groove, or its thumb as it
// would stand at position. That is where a player aims the mouse.
QRect SliderPart(const QSlider* slider, QStyle::SubControl part, int position);
