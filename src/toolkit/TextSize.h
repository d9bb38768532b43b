// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QObject>

#include <optional>

class QGuiApplication;
class TPortalSetting;

// How the desktop says what size text its player wants.
struct TDesktopText {
    enum TDesktop { Gnome, Plasma, Other };
    TDesktop Desktop = Other;
    // The screen's logical dots per inch: 96, unless the desktop sets more
    // and Qt does not scale the program by them (Xft.dpi or QT_FONT_DPI with
    // QT_ENABLE_HIGHDPI_SCALING=0).
    double LogicalDpi = 96;
    // The platform theme's font: Plasma's (10 points unless the player
    // changed it), qt6ct's, or Qt's own fallback ("Sans Serif", 9 points),
    // which stands for no choice at all.
    QFont ThemeFont;
    // GNOME's text scaling ("Large Text" is 1.25), as the desktop portal
    // tells it: for a Wayland program only, since GNOME gives X11 programs
    // the same as Xft.dpi, which Qt applies already.
    std::optional<double> GnomeTextScaling;
};

// How many times larger than the stored layouts' text (8 points at 96
// pixels per inch) the desktop wants it: 1 at the desktop's default. Every
// window scales by it as a whole.
double TextSizeFactor(const TDesktopText& desktop);

// The desktop's text size for this program, followed as it changes (GNOME's
// text scaling, a screen's dots per inch, the platform theme's font).
class TTextSize final : public QObject {
    Q_OBJECT

public:
    explicit TTextSize(QGuiApplication* application);

    double Factor() const { return FFactor; }
    // Reads the desktop's settings again: the application calls it when a
    // theme has put the player's font on it.
    void Update();

signals:
    void Changed();

private:
    TDesktopText::TDesktop FDesktop;
    TPortalSetting* FGnomeTextScaling = nullptr;
    double FFactor = 1;
};
