// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SliderParts.h"

#include <QSlider>
#include <QStyleOptionSlider>

// Describes the slider in a style option and asks its own style for the rectangle, so the slider
// itself is never moved.
QRect SliderPart(const QSlider* slider, QStyle::SubControl part, int position)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    // The asked position replaces the slider's current one, so a drag's target can be found
    // beforehand.
    option.sliderPosition = position;
    option.sliderValue = position;
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
}
