// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Before Qt 6.8 a value cannot have a text of its own (Qt's bridge answers
// no attributes): the numbers a screen reader is told count from one
// themselves. Built for Qt before 6.8.

#include "SliderAccessible.h"

namespace {

class TSliderCountedFromOne final : public TSliderAccessible {
public:
    using TSliderAccessible::TSliderAccessible;

protected:
    int Offset() const override { return SpokenOffset(); }
};

}  // namespace

QAccessibleInterface* NewSliderAccessible(QAbstractSlider* slider)
{
    return new TSliderCountedFromOne(slider);
}
