// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

class QWindow;

// What the frame Qt draws around a Wayland window tells beyond its margins.
// Qt's plain frame casts no shadow and gives a dialog minimise and maximise
// boxes; a frame Qt draws for one desktop says otherwise by registering
// itself here (GnomeFrame).
class TQtFrame {
public:
    virtual ~TQtFrame() = default;

    // The part of a shown window's frame margins that is shadow, in the
    // window's pixels.
    virtual QMargins Shadow(const QWindow* shownWindow) const = 0;
    // Whether Qt's frame around the shown main window, put on a dialog,
    // gives the dialog the whole caption and a close box alone.
    virtual bool FramesDialogs(const QWindow* mainWindow) = 0;
};

namespace Platform {

// The frame Qt draws, where it is not Qt's plain one; null takes it back.
void UseQtFrame(TQtFrame* frame);
// The shadow of Qt's frame around a Wayland window: none for the plain one.
QMargins Shadow(const QWindow* shownWindow);

}  // namespace Platform
