// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

#include <optional>

class QApplication;
class QWidget;
class QWindow;

// What the windowing system underneath lets a program do with its windows.
// On X11 the program places its windows and asks for activation, and the
// window manager draws the frames. A Wayland compositor alone places windows
// and decides which one is active (a program that asks anyway only gets
// warnings); it draws the frames where it offers them and leaves them to the
// program where it does not.
namespace Platform {

bool PlacesWindows();
bool ActivatesWindows();
// Whether a window can be raised over the others: not where there is no
// stacking at all (the offscreen platform, which warns at every try).
bool RaisesWindows();
// Whether the program draws the frame of this shown window itself: Qt does
// under a compositor that leaves frames to the program.
bool ProgramDrawsFrame(const QWindow* shownWindow);
// The frame around a shown window, once it is known: at once for a frame the
// program draws (its shadow left out: no part of the window as the player
// sees it, nor as the compositor places it), once the window manager has
// framed the window on X11; no margins where the compositor draws the frame
// and keeps its size to itself. Empty while the window manager has yet to
// frame the window.
std::optional<QMargins> KnownFrame(const QWindow* shownWindow);
// Before a dialog is shown: where the program draws the frames, a dialog
// wants the whole caption and a close box alone, looking like the main
// window's frame. Qt's GNOME frame (Qt 6.5 and later, where the desktop is
// GNOME) is that when GNOME's button layout is a close box alone, as it is
// by default; then Qt frames the dialog like the main window. Qt's other
// frame has minimise and maximise boxes and cuts the caption at a narrow
// window's width: the dialog gets its own (TOwnFrame), once. The main
// window, shown first, tells which frame Qt draws; GNOME's layout is read
// from the desktop portal as the program starts, and followed as it changes.
void FrameDialog(QWidget* dialog, const QWidget* mainWindow);
// Once, when the application object exists: puts in place the workarounds
// this build carries for its Qt version, each where its windowing system
// needs it (the files CMake picks in src/toolkit/platform/; the list is
// generated, see CMakeLists.txt).
void InstallWorkarounds(QApplication* application);

}  // namespace Platform
