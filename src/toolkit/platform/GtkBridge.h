// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt's GTK theme (Debian's Qt recommends it, and Qt loads it on GNOME, Xfce,
// Cinnamon and MATE) brings GTK into the process, and GTK its own
// accessibility bridge: an empty second application of the same process on
// the accessibility bus, which a screen reader lists beside the game. GTK
// shows nothing of the game's, so its bridge stays off, as NO_AT_BRIDGE asks
// it to; Qt's own bridge does not read that variable.
namespace GtkBridge {

// Before the application object exists, which loads the theme. A player's
// own NO_AT_BRIDGE is kept.
void KeepOff();

}  // namespace GtkBridge
