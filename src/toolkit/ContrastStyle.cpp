// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContrastStyle.h"

#include "Contrast.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QSlider>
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

// A text colour faded toward the face inside an edge (the first of the
// faces), as far as the edge stays visible against every face around it.
QColor Edge(std::initializer_list<QColor> texts, std::initializer_list<QColor> faces)
{
    const QColor firm = Contrast::FirstReaching(texts, Contrast::NonText, faces);
    return Contrast::FadedToward(firm, *faces.begin(), Contrast::NonText, faces);
}

// An edit box's frame, between the box and the window around it.
QColor EditFrame(const QPalette& palette)
{
    return Edge({palette.color(QPalette::Text), palette.color(QPalette::WindowText)},
                {palette.color(QPalette::Base), palette.color(QPalette::Window)});
}

// A slider's groove, handle and tick marks, on the window, the handle's
// face the button's.
QColor SliderEdge(const QPalette& palette)
{
    return Edge({palette.color(QPalette::WindowText), palette.color(QPalette::ButtonText)},
                {palette.color(QPalette::Window), palette.color(QPalette::Button)});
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

// One part of a slider as the style draws it, its outermost pixels in the
// edge's colour: the style's own shape (Fusion's rounded groove, Breeze's
// round handle), drawn apart first to find its outline.
void DrawEdged(const QStyle* style, QPainter* painter, const QStyleOptionSlider& part,
               const QColor& edge, const QWidget* widget)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    QImage shape(part.rect.size() * scale, QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(scale);
    shape.fill(Qt::transparent);
    {
        QPainter apart(&shape);
        apart.translate(-part.rect.topLeft());
        style->drawComplexControl(QStyle::CC_Slider, &part, &apart, widget);
    }
    const auto inside = [&shape](int x, int y) {
        return shape.rect().contains(x, y) && qAlpha(shape.pixel(x, y)) > 127;
    };
    QImage outlined = shape;
    for (int y = 0; y < shape.height(); ++y) {
        for (int x = 0; x < shape.width(); ++x) {
            if (inside(x, y)
                && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1)))
                outlined.setPixel(x, y, edge.rgb());
        }
    }
    painter->drawImage(part.rect.topLeft(), outlined);
}

// A tick under (or over) the handle's middle at each tick value: where the
// style itself puts the handle for that value.
void DrawTicks(const QStyle* style, QPainter* painter, const QStyleOptionSlider& slider,
               const QRect& grooveAndHandle, const QColor& colour, const QWidget* widget)
{
    const bool horizontal = slider.orientation == Qt::Horizontal;
    const int interval = slider.tickInterval > 0 ? slider.tickInterval : slider.pageStep;
    QStyleOptionSlider at = slider;
    for (int value = slider.minimum; value <= slider.maximum && interval > 0; value += interval) {
        at.sliderPosition = value;
        const QPoint middle
            = style->subControlRect(QStyle::CC_Slider, &at, QStyle::SC_SliderHandle, widget)
                  .center();
        if (horizontal) {
            if (slider.tickPosition & QSlider::TicksAbove)
                painter->fillRect(QRect(QPoint(middle.x(), slider.rect.top() + 1),
                                        QPoint(middle.x(), grooveAndHandle.top() - 2)),
                                  colour);
            if (slider.tickPosition & QSlider::TicksBelow)
                painter->fillRect(QRect(QPoint(middle.x(), grooveAndHandle.bottom() + 2),
                                        QPoint(middle.x(), slider.rect.bottom() - 1)),
                                  colour);
        } else {
            if (slider.tickPosition & QSlider::TicksLeft)
                painter->fillRect(QRect(QPoint(slider.rect.left() + 1, middle.y()),
                                        QPoint(grooveAndHandle.left() - 2, middle.y())),
                                  colour);
            if (slider.tickPosition & QSlider::TicksRight)
                painter->fillRect(QRect(QPoint(grooveAndHandle.right() + 2, middle.y()),
                                        QPoint(slider.rect.right() - 1, middle.y())),
                                  colour);
        }
        if (value > slider.maximum - interval)
            break;
    }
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
    // The style's own groove, handle and ticks may be faint (Fusion's are
    // shades of the window's colour, lost on black): the groove and the
    // handle keep the style's shapes with an edge that stands out, and the
    // ticks are drawn in it.
    const QColor edge = SliderEdge(slider->palette);
    QStyleOptionSlider part = WithoutFocus(*slider);
    for (const SubControl drawn : {SC_SliderGroove, SC_SliderHandle}) {
        part.subControls = slider->subControls & drawn;
        if (part.subControls)
            DrawEdged(baseStyle(), painter, part, edge, widget);
    }
    if (slider->subControls & SC_SliderTickmarks) {
        const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
        const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
        DrawTicks(this, painter, *slider, groove.united(handle), edge, widget);
    }
    if (slider->state & State_HasFocus)
        DrawRing(painter, slider->rect, FocusRingWidth, FocusRing(slider->palette));
}
