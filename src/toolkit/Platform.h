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

}  // namespace Platform
