// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The palette the game takes from what the desktop asks (dark, high
// contrast) and what its platform theme gives. The contrast suite measures
// the game's pixels in each of them.

#include "ColorScheme.h"
#include "Contrast.h"
#include "TestMain.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QTest>

// QTest stores the column and QFETCH reads it back through the meta-type system, so the enum is
// declared here, at global scope and ahead of its first use in addColumn.
Q_DECLARE_METATYPE(TAppearance::TScheme)

namespace {

// The two-colour constructor takes the button colour first, then the window colour, and derives
// the other roles from them. With a window this dark (HSV value 0x26, or 38) Qt makes Base black
// and Text white, so only the two roles set below depart from what it derives.
QPalette DarkTheme()
{
    // As Plasma's Breeze Dark hands it over.
    QPalette palette(QColor(0x31, 0x36, 0x3b), QColor(0x20, 0x23, 0x26));
    palette.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    return palette;
}

}  // namespace

class TestColorScheme : public QObject {
    Q_OBJECT

private slots:
    void theGameTakesTheSchemeTheDesktopAsksFor_data()
    {
        QTest::addColumn<bool>("darkTheme");
        QTest::addColumn<TAppearance::TScheme>("scheme");
        QTest::addColumn<bool>("highContrast");
        // Tested as equality with the theme's palette, so false also demands that the game's
        // palette differs from it.
        QTest::addColumn<bool>("themesOwn");  // the platform theme's palette stays
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("textRatio");  // at least, text on window and on button

        // clang-format off
        QTest::newRow("no preference")                 << false << TAppearance::NoPreference << false << true  << false << 4.5;
        QTest::newRow("light asked, light theme")      << false << TAppearance::Light        << false << true  << false << 4.5;
        QTest::newRow("dark asked, light theme")       << false << TAppearance::Dark         << false << false << true  << 7.0;
        QTest::newRow("dark asked, dark theme")        << true  << TAppearance::Dark         << false << true  << true  << 4.5;
        QTest::newRow("a dark theme, no preference")   << true  << TAppearance::NoPreference << false << true  << true  << 4.5;
        // High contrast replaces even a light theme nobody objected to. With no preference the
        // theme decides between light and dark; a stated preference overrides it, as the last row
        // shows: dark theme, light asked, light result.
        QTest::newRow("high contrast")                 << false << TAppearance::NoPreference << true  << false << false << 15.0;
        QTest::newRow("high contrast, dark asked")     << false << TAppearance::Dark         << true  << false << true  << 15.0;
        QTest::newRow("high contrast, dark theme")     << true  << TAppearance::NoPreference << true  << false << true  << 15.0;
        QTest::newRow("high contrast, light asked")    << true  << TAppearance::Light        << true  << false << false << 15.0;
        // clang-format on
    }

    void theGameTakesTheSchemeTheDesktopAsksFor()
    {
        QFETCH(bool, darkTheme);
        QFETCH(TAppearance::TScheme, scheme);
        QFETCH(bool, highContrast);
        QFETCH(bool, themesOwn);
        QFETCH(bool, dark);
        QFETCH(double, textRatio);

        // The light rows rely on the style's standard palette being light: "no preference" expects
        // it back unchanged and not dark.
        const QPalette theme = darkTheme ? DarkTheme() : QApplication::style()->standardPalette();
        TAppearance appearance;
        appearance.Scheme = scheme;
        appearance.HighContrast = highContrast;
        const QPalette game = GamePalette(theme, appearance);
        QCOMPARE(game == theme, themesOwn);
        QCOMPARE(IsDark(game), dark);
        // Text on Base, the colours of edit boxes, is held to the same minimum as the two pairs
        // the column names.
        for (const auto& [text, ground] : {std::pair{QPalette::WindowText, QPalette::Window},
                                           std::pair{QPalette::ButtonText, QPalette::Button},
                                           std::pair{QPalette::Text, QPalette::Base}}) {
            const double ratio = Contrast::Ratio(game.color(text), game.color(ground));
            // The first pair below the minimum ends the row, with its measured ratio as the
            // message.
            QVERIFY2(ratio >= textRatio, qPrintable(QStringLiteral("%1:1").arg(ratio)));
        }
    }
};

TIKMAR_TEST_MAIN(TestColorScheme)
#include "tst_color_scheme.moc"
