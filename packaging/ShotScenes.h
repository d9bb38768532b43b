// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// One picture for the documentation: what is played on the main window
// before the picture is taken, and which window is pictured.
struct TShotScene {
    QString Name;
    std::vector<std::int32_t> Picks;  // number buttons clicked, in order
    std::vector<std::int32_t> Draws;  // the numbers the draws bring, four per draw
    int DrawClicks = 0;               // clicks on "Losuj"
    QString MenuItem;                 // object name of a menu item to choose, or empty
    int Window = 1;                   // 1 to 6: Form1 ... Form6
};

std::optional<TShotScene> FindShotScene(const QString& name);
QStringList ShotSceneNames();
