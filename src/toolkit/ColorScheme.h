// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPalette>

class TPortalSetting;

// What the desktop asks of every program's colours, as the desktop portal
// tells it (org.freedesktop.appearance: GNOME's dark style and high
// contrast, and any desktop whose portal serves them).
struct TAppearance {
    enum TScheme { NoPreference, Dark, Light };
    TScheme Scheme = NoPreference;
    bool HighContrast = false;
};

// The palette the game is drawn in: the platform theme's wherever it already
// is what the desktop asks (Plasma's own colour scheme, a dark theme), else
// a dark or a high-contrast palette of the game's own.
QPalette GamePalette(const QPalette& desktop, const TAppearance& appearance);
bool IsDark(const QPalette& palette);

// The desktop's appearance, read from the portal without waiting and
// followed as the player changes it.
class TColorScheme final : public QObject {
    Q_OBJECT

public:
    explicit TColorScheme(QObject* parent);

    TAppearance Appearance() const;

signals:
    void Changed();

private:
    TPortalSetting* FScheme;
    TPortalSetting* FContrast;
};
