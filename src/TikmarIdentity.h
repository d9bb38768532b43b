// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Application.h"

// Who the game is to the desktop: the coin icon of its taskbar entry and
// title bar (embedded with the windows' pictures) and the name of its
// desktop entry. The program's entry hands it to the toolkit; the tests
// start the same way.
inline TProgramIdentity TikmarIdentity()
{
    return {QStringLiteral(":/tikmar/MAINICON.png"), QStringLiteral("cz.korven.tikmar")};
}
