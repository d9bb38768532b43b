// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextSize.h"

#include "PortalSetting.h"
#include "Wayland.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// The stored layouts are for 96 pixels per inch.
constexpr double StoredDpi = 96;
// What Qt's themes give where nobody chose a font, and what Plasma gives.
const QString QtFallbackFamily = QStringLiteral("Sans Serif");
constexpr double QtDefaultPoints = 9;
constexpr double PlasmaDefaultPoints = 10;
// Beyond these the windows would no longer fit a screen, or their text be
// read at all.
constexpr double SmallestFactor = 0.5;
constexpr double LargestFactor = 4;

double Points(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 72 / StoredDpi : 0;
}

double ThemeFontFactor(const QFont& font, double defaultPoints)
{
    const double points = Points(font);
    if (points <= 0 || (font.family() == QtFallbackFamily && points == QtDefaultPoints))
        return 1;
    return points / defaultPoints;
}

TDesktopText::TDesktop ThisDesktop()
{
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toLower();
    if (desktop.contains("gnome"))
        return TDesktopText::Gnome;
    if (desktop.contains("kde"))
        return TDesktopText::Plasma;
    return TDesktopText::Other;
}

}  // namespace

double TextSizeFactor(const TDesktopText& desktop)
{
    double text = 1;
    switch (desktop.Desktop) {
    case TDesktopText::Gnome:
        // GNOME's own font is not Qt's concern: its themes do not read it.
        text = desktop.GnomeTextScaling.value_or(1);
        break;
    case TDesktopText::Plasma:
        text = ThemeFontFactor(desktop.ThemeFont, PlasmaDefaultPoints);
        break;
    case TDesktopText::Other:
        text = ThemeFontFactor(desktop.ThemeFont, QtDefaultPoints);
        break;
    }
    const double factor = text * desktop.LogicalDpi / StoredDpi;
    return std::clamp(factor > 0 ? factor : 1, SmallestFactor, LargestFactor);
}

TTextSize::TTextSize(QGuiApplication* application) : QObject(application), FDesktop(ThisDesktop())
{
    if (FDesktop == TDesktopText::Gnome && Platform::IsWayland()) {
        FGnomeTextScaling = new TPortalSetting(QStringLiteral("org.gnome.desktop.interface"),
                                               QStringLiteral("text-scaling-factor"), this);
        connect(FGnomeTextScaling, &TPortalSetting::Changed, this, &TTextSize::Update);
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TTextSize::Update);
    Update();
}

void TTextSize::Update()
{
    TDesktopText desktop;
    desktop.Desktop = FDesktop;
    // The theme's own, whatever font the application has now.
    desktop.ThemeFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        desktop.LogicalDpi = screen->logicalDotsPerInchY();
    if (FGnomeTextScaling && FGnomeTextScaling->Value().canConvert<double>())
        desktop.GnomeTextScaling = FGnomeTextScaling->Value().toDouble();
    const double factor = TextSizeFactor(desktop);
    if (qFuzzyCompare(factor, FFactor))
        return;
    FFactor = factor;
    qCInfo(lcPlatform, "The desktop's text size is %g times the stored layouts'", factor);
    emit Changed();
}
