// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;

// The frame a dialog draws for itself where the desktop leaves frames to the
// program: a title bar with the whole caption and a close box, nothing else
// (a fixed dialog can be neither minimised nor maximised), and a thin border.
// Its measures match the frame Qt draws around the main window there.
namespace OwnFrame {

QMargins Margins();
QRect TitleBar(int windowWidth);
QRect CloseBox(int windowWidth);
// Where a caption of that width is drawn: centred on the window where the
// close box leaves room, else centred in the room left of it, and cut short
// only if even that room is too narrow.
QRect CaptionRect(int windowWidth, int captionWidth);
void Paint(QPainter& painter, const QRect& window, const QString& caption, bool active,
           const QPalette& palette);

}  // namespace OwnFrame
