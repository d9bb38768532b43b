// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// From Qt 6.8 on, a screen reader is told a slider's value as a text of its
// own (the "valuetext" attribute), which counts from one, while the numbers
// stay the slider's: Orca makes a percentage of the numbers, and it is true
// only for numbers that start at zero. (Without that text, Orca asks for the
// value's text through AT-SPI, which Qt 6.8 cannot answer and warns of.)

#include "SliderAccessible.h"

#include "Accessibility.h"

#include <QHash>
#include <QList>

namespace {

class TSliderWithValueText final : public TSliderAccessible, public QAccessibleAttributesInterface {
public:
    using TSliderAccessible::TSliderAccessible;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
        return TSliderAccessible::interface_cast(type);
    }

    // A focused slider's new description is held until the focus leaves
    // it (TForm::Describe); meanwhile it is the one told.
    QString text(QAccessible::Text kind) const override
    {
        const QVariant held = Slider()->property(Accessibility::HeldDescription);
        if (kind == QAccessible::Description && held.isValid())
            return held.toString();
        return TSliderAccessible::text(kind);
    }

    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom)
            return {};
        return QVariant::fromValue(
            QHash<QString, QString>{{QStringLiteral("valuetext"), text(QAccessible::Value)}});
    }

protected:
    int Offset() const override { return 0; }
};

}  // namespace

QAccessibleInterface* NewSliderAccessible(QAbstractSlider* slider)
{
    return new TSliderWithValueText(slider);
}
