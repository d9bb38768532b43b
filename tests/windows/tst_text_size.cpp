// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's text size: what each desktop's setting makes of it, and
// every window drawn at it as a whole (the suite runs at several sizes,
// set as the screen's dots per inch with Qt's own scaling off).

#include "Application.h"
#include "Form.h"
#include "TestMain.h"
#include "TextSize.h"
#include "WindowsFixture.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(TDesktopText::TDesktop)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

QFont Font(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

class TestTextSize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { CreateWindowsOnce(); }

    // What each desktop says, and how much larger than the stored layouts'
    // text it asks for: 1 at every desktop's default.
    void eachDesktopsSettingGivesTheFactor_data()
    {
        QTest::addColumn<TDesktopText::TDesktop>("desktop");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QFont>("themeFont");
        QTest::addColumn<std::optional<double>>("gnomeScaling");
        QTest::addColumn<double>("factor");

        const QFont fallback = Font(QStringLiteral("Sans Serif"), 9);
        const std::optional<double> none;
        // clang-format off
        QTest::newRow("no desktop, no choice")         << TDesktopText::Other  << 96.0  << fallback                               << none << 1.0;
        QTest::newRow("qt6ct at 9 points")             << TDesktopText::Other  << 96.0  << Font(QStringLiteral("DejaVu Sans"), 9)  << none << 1.0;
        QTest::newRow("qt6ct at 12 points")            << TDesktopText::Other  << 96.0  << Font(QStringLiteral("DejaVu Sans"), 12) << none << 12.0 / 9;
        QTest::newRow("qt6ct at 14 points")            << TDesktopText::Other  << 96.0  << Font(QStringLiteral("DejaVu Sans"), 14) << none << 14.0 / 9;
        QTest::newRow("Plasma's default")              << TDesktopText::Plasma << 96.0  << Font(QStringLiteral("Noto Sans"), 10)   << none << 1.0;
        QTest::newRow("Plasma at 14 points")           << TDesktopText::Plasma << 96.0  << Font(QStringLiteral("Noto Sans"), 14)   << none << 1.4;
        QTest::newRow("Plasma, nothing written yet")   << TDesktopText::Plasma << 96.0  << fallback                               << none << 1.0;
        QTest::newRow("Xft.dpi 144, Qt's scaling off") << TDesktopText::Other  << 144.0 << fallback                               << none << 1.5;
        QTest::newRow("Xft.dpi 144 and 12 points")     << TDesktopText::Other  << 144.0 << Font(QStringLiteral("DejaVu Sans"), 12) << none << 2.0;
        QTest::newRow("GNOME before the portal")       << TDesktopText::Gnome  << 96.0  << fallback                               << none << 1.0;
        QTest::newRow("GNOME's Large Text")            << TDesktopText::Gnome  << 96.0  << fallback << std::optional<double>(1.25) << 1.25;
        QTest::newRow("GNOME at 1.5")                  << TDesktopText::Gnome  << 96.0  << fallback << std::optional<double>(1.5)  << 1.5;
        QTest::newRow("GNOME smaller")                 << TDesktopText::Gnome  << 96.0  << fallback << std::optional<double>(0.8)  << 0.8;
        QTest::newRow("GNOME, Qt's GTK theme's font")  << TDesktopText::Gnome  << 96.0  << Font(QStringLiteral("Cantarell"), 11)   << none << 1.0;
        QTest::newRow("far too large")                 << TDesktopText::Other  << 96.0  << Font(QStringLiteral("DejaVu Sans"), 72) << none << 4.0;
        QTest::newRow("far too small")                 << TDesktopText::Gnome  << 96.0  << fallback << std::optional<double>(0.1)  << 0.5;
        QTest::newRow("a broken setting")              << TDesktopText::Gnome  << 96.0  << fallback << std::optional<double>(0.0)  << 1.0;
        // clang-format on
    }

    void eachDesktopsSettingGivesTheFactor()
    {
        QFETCH(TDesktopText::TDesktop, desktop);
        QFETCH(double, dpi);
        QFETCH(QFont, themeFont);
        QFETCH(std::optional<double>, gnomeScaling);
        QFETCH(double, factor);

        TDesktopText text;
        text.Desktop = desktop;
        text.LogicalDpi = dpi;
        text.ThemeFont = themeFont;
        text.GnomeTextScaling = gnomeScaling;
        QCOMPARE(TextSizeFactor(text), factor);
    }

    // The program takes the screen's text size, and every window and the
    // font follow it.
    void theProgramIsDrawnAtTheDesktopsTextSize()
    {
        const double factor = QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 96;
        qInfo("text size %g", factor);
        QCOMPARE(Application->TextSize(), factor);
        QCOMPARE(QApplication::font().pixelSize(), TStoredLayout::Scaled(11, factor));
        for (TForm* form : AllWindows())
            QCOMPARE(form->TextSize(), factor);
    }

    // Whatever the size, every caption fits its button.
    void everyCaptionFitsItsButton()
    {
        for (TForm* form : AllWindows()) {
            form->SetVisible(true);
            for (const QPushButton* button : form->findChildren<QPushButton*>()) {
                if (button->isHidden())
                    continue;
                const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
                QVERIFY2(text <= button->width() - 2,
                         qPrintable(QStringLiteral("%1: %2 px of text on %3 px")
                                        .arg(button->objectName())
                                        .arg(text)
                                        .arg(button->width())));
            }
            form->SetVisible(false);
        }
    }

    // A new size while the game runs redraws every window from its stored
    // layout, and going back gives the stored layout exactly, the help's
    // lines fitted anew.
    void aNewSizeRedrawsTheWindowsFromTheirStoredLayout()
    {
        const std::unique_ptr<TForm> help = MakeSpareWindow(QStringLiteral("Form6"));
        const double start = help->TextSize();
        help->SetVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(help.get(), 2000));
        const QSize size = help->size();
        QList<QRect> places;
        const QList<QLabel*> labels = help->centralWidget()->findChildren<QLabel*>();
        for (const QLabel* label : labels)
            places << label->geometry();

        for (const double factor : {2.0, 1.25, start}) {
            QApplication::setFont(TForm::FormFont(factor));
            help->ScaleTo(factor);
            QCOMPARE(help->size(), help->minimumSize());
            QCOMPARE(help->size().width() > size.width(), factor > start);
            for (const QLabel* label : labels) {
                const int text = QFontMetrics(label->font()).horizontalAdvance(label->text());
                QVERIFY2(label->x() + text <= help->width(), qPrintable(label->objectName()));
                QVERIFY(label->geometry().bottom() < help->height());
            }
        }
        QCOMPARE(help->size(), size);
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(labels[i]->geometry(), places[i]);
    }

    // Plasma's and qt6ct's themes put the player's new font on the whole
    // application as it changes: the text size comes from the theme's font,
    // and every window keeps the game's font at it.
    void aFontAThemePutsOnTheApplicationGivesWayToTheGames()
    {
        const QFont game = QApplication::font();
        const double factor = Application->TextSize();
        TForm* help = SecondaryWindow(QStringLiteral("Form6"));
        help->SetVisible(true);
        const QSize size = help->size();

        QApplication::setFont(Font(QStringLiteral("Noto Sans"), 14));
        QVERIFY(QTest::qWaitFor([&game] { return QApplication::font() == game; }, 1000));
        QCOMPARE(Application->TextSize(), factor);
        QCOMPARE(help->size(), size);
        for (const QLabel* label : help->findChildren<QLabel*>())
            QCOMPARE(label->font().pixelSize(), game.pixelSize());
        help->SetVisible(false);
    }

private:
    static QList<TForm*> AllWindows()
    {
        QList<TForm*> forms{MainWindow()};
        for (const QString& name : SecondaryWindowNames())
            forms << SecondaryWindow(name);
        return forms;
    }
};

TIKMAR_TEST_MAIN(TestTextSize)
#include "tst_text_size.moc"
