// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

class QEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QPalette;

// The frame a dialog draws for itself where the desktop leaves frames to the
// program and Qt's frame would not do: a title band with the whole caption
// and a close box, nothing else (a fixed dialog can be neither minimised nor
// maximised). It looks like the frame Qt draws around the main window there
// (Qt's plain "bradient" frame): its measures, the band in the window's
// colour, the caption and the box in the text's colour while the dialog is
// active and in the disabled text's when not; only a thin edge is added.
namespace OwnFrame {

QMargins Margins();
QRect TitleBar(int windowWidth);
QRect CloseBox(int windowWidth);
// Where a caption of that width is drawn: centred on the window where the
// close box leaves room, else centred in the room left of it, and cut short
// only if even that room is too narrow.
QRect CaptionRect(int windowWidth, int captionWidth);
// The frame's outer edge, seen against the band in every palette.
QColor EdgeColour(const QPalette& palette);
void Paint(QPainter& painter, const QRect& window, const QString& caption, bool active,
           const QPalette& palette);

}  // namespace OwnFrame

// The frame as a widget behind the dialog's contents: it takes the dialog's
// frame over from the desktop, paints it, moves the dialog by its title band
// and closes it by its close box.
class TOwnFrame final : public QWidget {
    Q_OBJECT

public:
    // Frames a dialog not shown yet; its client area keeps its size.
    static void Install(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    explicit TOwnFrame(QWidget* dialog);

    bool FCloseBoxPressed = false;
};
