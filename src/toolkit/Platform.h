// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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
// Whether the program draws the frame of this shown window itself: Qt does
// under a compositor that leaves frames to the program.
bool ProgramDrawsFrame(const QWindow* shownWindow);
// Called just before shown windows are hidden or destroyed. Qt 6.4's Wayland
// client releases a window's pending frame callback on hide without the lock
// its frame-event thread takes to release the same callback when the
// compositor answers the frame: when both meet, the program aborts in
// libwayland ("wl_proxy_unref: Assertion") or destroys a locked mutex. On
// Wayland this waits until frames already sent have been answered; elsewhere
// it returns at once.
void LetFramesInFlightLand();

}  // namespace Platform
