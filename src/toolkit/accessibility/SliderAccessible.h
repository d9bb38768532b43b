// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QString>
#include <QVariant>

// The dynamic property that has a slider count its positions from one
// (Accessibility::CountFromOne); read on every question.
inline const char* const CountsFromOne = "tikmarCountsFromOne";

// A slider that can count its positions from one, as a screen reader says
// them. How the count reaches the screen reader depends on Qt: from 6.8 as
// the value's own text (SliderValueText.cpp), before in the numbers
// themselves (SliderCountedFromOne.cpp); CMake compiles one of the two,
// each of which makes the interface (NewSliderAccessible).
class TSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TSliderAccessible(QAbstractSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    QAbstractSlider* Slider() const { return static_cast<QAbstractSlider*>(widget()); }
    // From the slider's value to the one a person counts.
    int SpokenOffset() const
    {
        return Slider()->property(CountsFromOne).toBool() ? 1 - Slider()->minimum() : 0;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(Slider()->value() + SpokenOffset());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return Slider()->value() + Offset(); }
    void setCurrentValue(const QVariant& value) override
    {
        Slider()->setValue(value.toInt() - Offset());
    }
    QVariant maximumValue() const override { return Slider()->maximum() + Offset(); }
    QVariant minimumValue() const override { return Slider()->minimum() + Offset(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

protected:
    // From the slider's value to the number told.
    virtual int Offset() const = 0;
};

QAccessibleInterface* NewSliderAccessible(QAbstractSlider* slider);
