// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OwnFrame.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>

#include <algorithm>

namespace {

constexpr int Border = 3;
constexpr int TitleHeight = 30;
constexpr int BoxSize = 18;
constexpr int BoxRightMargin = 8;
constexpr int Spacing = 5;
constexpr int CaptionPixelSize = 14;

// Sized in pixels because the title bar's height is fixed in pixels too; the rest comes from the
// base font.
QFont CaptionFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(CaptionPixelSize);
    return font;
}

}  // namespace

QMargins OwnFrame::Margins()
{
    return {Border, TitleHeight, Border, Border};
}

QRect OwnFrame::TitleBar(int windowWidth)
{
    return {0, 0, windowWidth, TitleHeight};
}

QRect OwnFrame::CloseBox(int windowWidth)
{
    // In a window 300 wide the box starts at x 274 and y 6.
    return {windowWidth - BoxRightMargin - BoxSize, (TitleHeight - BoxSize) / 2, BoxSize, BoxSize};
}

QRect OwnFrame::CaptionRect(int windowWidth, int captionWidth)
{
    const int left = Border + Spacing;
    const int right = CloseBox(windowWidth).left() - Spacing;
    // With a width of 300 the room runs from 8 to 269. A caption of 200 stays centred at 50; one
    // of 240 would end at 270, so it moves to 18.
    int x = (windowWidth - captionWidth) / 2;
    if (x + captionWidth > right)
        x = left + (right - left - captionWidth) / 2;
    // A caption of 300 would start at -11; it is held at 8 and its width cut to 261.
    x = std::max(x, left);
    return {x, 0, std::min(captionWidth, right - x), TitleHeight};
}

// The caption and close box are placed from x 0, so the window rectangle must start at the origin.
// Only the ink follows the active state; background and outline keep the active colours.
void OwnFrame::Paint(QPainter& painter, const QRect& window, const QString& caption, bool active,
                     const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(window), 3, 3);
    painter.fillPath(outline, palette.color(QPalette::Active, QPalette::Window));
    painter.setPen(QPen(palette.color(QPalette::Active, QPalette::Mid), 1));
    painter.drawPath(outline);

    const QColor ink
        = palette.color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    // The caption is measured in the font it is drawn with, or the centring and the cut would be
    // off.
    const QFont font = CaptionFont(painter.font());
    const QFontMetrics metrics(font);
    const int captionWidth = metrics.horizontalAdvance(caption);
    const QRect captionRect = CaptionRect(window.width(), captionWidth);
    const QString shown = captionWidth <= captionRect.width()
        ? caption
        : metrics.elidedText(caption, Qt::ElideRight, captionRect.width());
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(captionRect,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     shown);

    // The close box: a cross, as the main window's frame draws it.
    const QRectF box = CloseBox(window.width());
    // Half the cross's extent: 18 / 2.3 / 2 is about 3.9 pixels each way from the centre.
    const qreal half = box.height() / 2.3 / 2;
    const QPointF centre = box.center();
    painter.setPen(QPen(ink, 2));
    painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    painter.restore();
}
