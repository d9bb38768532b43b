// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorScheme.h"

#include "PortalSetting.h"

#include <QColor>

namespace {

const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");

// Built from a button and a window colour: Qt derives the bevels' shades
// (Light, Midlight, Mid, Dark, Shadow) from the button colour.
QPalette Palette(const QColor& window, const QColor& button, const QColor& base, const QColor& text,
                 const QColor& highlight, const QColor& highlighted, const QColor& disabledText)
{
    QPalette palette(button, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlighted);
    palette.setColor(QPalette::Link, highlight);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

// GNOME's dark style's greys and blue.
QPalette DarkPalette()
{
    return Palette(QColor(0x24, 0x24, 0x24), QColor(0x36, 0x36, 0x36), QColor(0x1e, 0x1e, 0x1e),
                   Qt::white, QColor(0x35, 0x84, 0xe4), Qt::white, QColor(0x9a, 0x9a, 0x9a));
}

// Black on white, or white on black, with a highlight as strong as the text.
QPalette HighContrastPalette(bool dark)
{
    if (dark)
        return Palette(Qt::black, Qt::black, Qt::black, Qt::white, Qt::yellow, Qt::black,
                       QColor(0xc0, 0xc0, 0xc0));
    return Palette(Qt::white, Qt::white, Qt::white, Qt::black, QColor(0x00, 0x00, 0xb0), Qt::white,
                   QColor(0x40, 0x40, 0x40));
}

}  // namespace

bool IsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

QPalette GamePalette(const QPalette& desktop, const TAppearance& appearance)
{
    const bool dark = appearance.Scheme == TAppearance::Dark
        || (appearance.Scheme == TAppearance::NoPreference && IsDark(desktop));
    if (appearance.HighContrast)
        return HighContrastPalette(dark);
    if (appearance.Scheme == TAppearance::Dark && !IsDark(desktop))
        return DarkPalette();
    return desktop;
}

TColorScheme::TColorScheme(QObject* parent)
    : QObject(parent),
      FScheme(new TPortalSetting(AppearanceGroup, QStringLiteral("color-scheme"), this)),
      FContrast(new TPortalSetting(AppearanceGroup, QStringLiteral("contrast"), this))
{
    connect(FScheme, &TPortalSetting::Changed, this, &TColorScheme::Changed);
    connect(FContrast, &TPortalSetting::Changed, this, &TColorScheme::Changed);
}

TAppearance TColorScheme::Appearance() const
{
    TAppearance appearance;
    // The portal's numbers: 1 prefers dark, 2 prefers light; contrast 1 is high.
    switch (FScheme->Value().toUInt()) {
    case 1:
        appearance.Scheme = TAppearance::Dark;
        break;
    case 2:
        appearance.Scheme = TAppearance::Light;
        break;
    default:
        break;
    }
    appearance.HighContrast = FContrast->Value().toUInt() == 1;
    return appearance;
}
