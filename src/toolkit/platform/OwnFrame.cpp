// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OwnFrame.h"

#include "Accessibility.h"
#include "Contrast.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int Border = 3;
constexpr int TitleHeight = 30;
constexpr int BoxSize = 18;
constexpr int BoxRightMargin = 8;
constexpr int Spacing = 5;
constexpr int CaptionPixelSize = 14;

QFont CaptionFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(CaptionPixelSize);
    return font;
}

}  // namespace

QColor OwnFrame::EdgeColour(const QPalette& palette)
{
    const QColor band = palette.color(QPalette::Active, QPalette::Window);
    return Contrast::StrengthenedToward(palette.color(QPalette::Active, QPalette::Dark),
                                        palette.color(QPalette::Active, QPalette::WindowText),
                                        Contrast::NonText, {band});
}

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
    return {windowWidth - BoxRightMargin - BoxSize, (TitleHeight - BoxSize) / 2, BoxSize, BoxSize};
}

QRect OwnFrame::CaptionRect(int windowWidth, int captionWidth)
{
    const int left = Border + Spacing;
    const int right = CloseBox(windowWidth).left() - Spacing;
    int x = (windowWidth - captionWidth) / 2;
    if (x + captionWidth > right)
        x = left + (right - left - captionWidth) / 2;
    x = std::max(x, left);
    return {x, 0, std::min(captionWidth, right - x), TitleHeight};
}

void OwnFrame::Paint(QPainter& painter, const QRect& window, const QString& caption, bool active,
                     const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // As Qt's frame: the window's colour all round, with rounded corners,
    // and the ink of the window's text, or of disabled text when inactive.
    const QColor band = palette.color(QPalette::Active, QPalette::Window);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(window), 3, 3);
    painter.fillPath(outline, band);
    // Unlike Qt's frame, an edge: a dialog in the window's colour over the
    // main window, in the same colour, would otherwise melt into it. The
    // theme's own shade for edges, darkened (or lightened) as far as it
    // takes to be seen.
    QPainterPath edge;
    edge.addRoundedRect(QRectF(window).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.strokePath(edge, QPen(EdgeColour(palette), 1));
    const QColor ink = active ? palette.color(QPalette::Active, QPalette::WindowText)
                              : palette.color(QPalette::Disabled, QPalette::WindowText);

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
    const qreal half = box.height() / 2.3 / 2;
    const QPointF centre = box.center();
    painter.setPen(QPen(ink, 2));
    painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    painter.restore();
}

void TOwnFrame::Install(QWidget* dialog)
{
    const QSize client = dialog->size();
    // The whole set: Qt drops the frameless hint when it comes on top of
    // the hints that customise a frame.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setContentsMargins(OwnFrame::Margins());
    dialog->setFixedSize(client.grownBy(OwnFrame::Margins()));
    new TOwnFrame(dialog);
}

TOwnFrame::TOwnFrame(QWidget* dialog) : QWidget(dialog)
{
    setObjectName(QStringLiteral("OwnFrame"));
    Accessibility::LeaveOut(this);
    setGeometry(dialog->rect());
    // Behind the menu bar and the client area, which cover all but the frame.
    lower();
    dialog->installEventFilter(this);
}

bool TOwnFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(parentWidget()->rect());
        break;
    case QEvent::WindowTitleChange:
    case QEvent::ActivationChange:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TOwnFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The application's palette, which Qt's frame takes, not the widget's.
    OwnFrame::Paint(painter, rect(), window()->windowTitle(), window()->isActiveWindow(),
                    QPalette());
}

void TOwnFrame::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && OwnFrame::CloseBox(width()).contains(at)) {
        FCloseBoxPressed = true;
        return;
    }
    if (event->button() == Qt::LeftButton && OwnFrame::TitleBar(width()).contains(at)
        && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TOwnFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (FCloseBoxPressed && event->button() == Qt::LeftButton) {
        FCloseBoxPressed = false;
        if (OwnFrame::CloseBox(width()).contains(event->position().toPoint()))
            window()->close();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
