// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContrastStyle.h"

#include "Contrast.h"

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStyleOption>

namespace {

// A disabled caption is held to WCAG's enhanced ratio against the palette's
// button colour: the face under it is not that colour alone (a gradient, a
// bevel, etched text), and 7:1 against it keeps the pixels above 4.5:1.
constexpr double DisabledCaptionRatio = 7.0;
constexpr int FocusRingWidth = 2;
constexpr int EditFrameWidth = 1;

// The enabled caption's colour, faded toward the button only as far as it
// stays readable, so the button still looks disabled.
QColor DisabledCaption(const QPalette& palette)
{
    const QColor button = palette.color(QPalette::Disabled, QPalette::Button);
    const QColor window = palette.color(QPalette::Disabled, QPalette::Window);
    const QColor firm
        = Contrast::FirstReaching({palette.color(QPalette::Active, QPalette::ButtonText),
                                   palette.color(QPalette::Active, QPalette::WindowText)},
                                  DisabledCaptionRatio, {button, window});
    return Contrast::FadedToward(firm, button, DisabledCaptionRatio, {button, window});
}

// The ring lies on the control's edge, between the window outside and the
// face of a button, an edit box or the window again inside. It keeps the
// highlight's hue, darkened or lightened toward the window's text as far
// as it must. A face is drawn between the palette's button colour and its
// lighter shades (a gradient, a bevel), so the ring is held to the ratio of
// text against those: 4.5:1 against them keeps 3:1 against the face.
QColor FocusRing(const QPalette& palette)
{
    const std::initializer_list<QColor> around{
        palette.color(QPalette::Window), palette.color(QPalette::Button),
        palette.color(QPalette::Midlight), palette.color(QPalette::Base)};
    const QColor strongest
        = Contrast::FirstReaching({palette.color(QPalette::WindowText)}, Contrast::Text, around);
    return Contrast::StrengthenedToward(palette.color(QPalette::Highlight), strongest,
                                        Contrast::Text, around);
}

// The text colour faded toward the box's own, as far as the frame stays
// visible against the box and the window around it.
QColor EditFrame(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor window = palette.color(QPalette::Window);
    const QColor firm = Contrast::FirstReaching(
        {palette.color(QPalette::Text), palette.color(QPalette::WindowText)}, Contrast::NonText,
        {base, window});
    return Contrast::FadedToward(firm, base, Contrast::NonText, {base, window});
}

// Square and unblended, so every pixel of it has the colour chosen.
void DrawRing(QPainter* painter, const QRect& rect, int width, const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter->fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    painter->fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter->fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), colour);
    painter->restore();
}

void DrawEditFrame(QPainter* painter, const QStyleOption& option)
{
    if (option.state & QStyle::State_HasFocus)
        DrawRing(painter, option.rect, FocusRingWidth, FocusRing(option.palette));
    else
        DrawRing(painter, option.rect, EditFrameWidth, EditFrame(option.palette));
}

// The desktop style draws no focus of its own: its ring is the faint one,
// and only after a key press.
template <class TOption> TOption WithoutFocus(const TOption& option)
{
    TOption copy = option;
    copy.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    return copy;
}

}  // namespace

void TContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_FrameLineEdit && frame) {
        DrawEditFrame(painter, *frame);
        return;
    }
    if (element == PE_PanelLineEdit && frame) {
        // Some styles draw the frame with the panel and never ask for
        // PE_FrameLineEdit: the box's own frame goes over whatever they drew.
        const QStyleOptionFrame panel = WithoutFocus(*frame);
        QProxyStyle::drawPrimitive(element, &panel, painter, widget);
        if (frame->lineWidth > 0)
            DrawEditFrame(painter, *frame);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TContrastStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton drawn = WithoutFocus(*button);
    if (!(button->state & State_Enabled)) {
        const QColor caption = DisabledCaption(button->palette);
        for (const QPalette::ColorRole role :
             {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            drawn.palette.setColor(QPalette::Disabled, role, caption);
    }
    QProxyStyle::drawControl(element, &drawn, painter, widget);
    if (button->state & State_HasFocus)
        DrawRing(painter, button->rect, FocusRingWidth, FocusRing(button->palette));
}

void TContrastStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QStyleOptionSlider drawn = WithoutFocus(*slider);
    QProxyStyle::drawComplexControl(control, &drawn, painter, widget);
    if (slider->state & State_HasFocus)
        DrawRing(painter, slider->rect, FocusRingWidth, FocusRing(slider->palette));
}
