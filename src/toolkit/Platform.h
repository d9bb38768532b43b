// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

#include <optional>

class QObject;
class QString;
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
// window, shown first, tells which frame Qt draws.
void FrameDialog(QWidget* dialog, const QWidget* mainWindow);
// Whether GNOME's button layout ("appmenu:close": the buttons left and right
// of the caption) gives a frame a close box alone, as Qt's GNOME frame reads
// it: the buttons of the side that has the close box, none if it has none.
bool CloseBoxAlone(const QString& gnomeButtonLayout);
// Once its size is fixed: the window keeps that size whatever size the
// compositor gives it. A Wayland compositor's sizes are only hints that a
// program may refuse (sway gives a floating window any size its user asks
// for), and Qt 6.7 and later take them regardless of a window's limits, so
// the window takes its own size back. X11 window managers keep to a
// window's limits, and earlier Qt held a Wayland window to them.
void KeepFixedSize(QWidget* window);
// Once, when the application object exists: where the windowing system's
// client in Qt has a fault that hiding a window can meet, every window the
// program shows (its own, the menus, the error box) is guarded against it
// from then on. Nothing happens elsewhere.
void GuardHides(QObject* application);
// The guard is on by default; a test build turns it off to show what it
// prevents.
void GuardFrames(bool on);
// Once, when the application object exists: on Wayland, a click in another
// of the program's windows while a menu is open only closes the menu, as a
// click outside a menu does. Qt does not know where a Wayland program's
// windows are, and would hand the click to the menu at a spot that means
// nothing there, choosing whatever item lies at it (where the compositor
// sends the click at all: mutter does, to a window of the program that has
// the menu open).
void GuardPopups(QObject* application);

}  // namespace Platform
