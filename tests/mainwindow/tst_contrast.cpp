// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the player must see, measured on the pixels the main window draws:
// the game-over caption on the disabled draw button, the keyboard focus and
// the edit boxes' frames, in the palettes a desktop may give.

#include "ColorScheme.h"
#include "GameWindows.h"
#include "ScriptedGenerator.h"
#include "TestMain.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// WCAG 2's relative luminance and contrast ratio, written out here rather
// than taken from the program, so that a fault in the program's own cannot
// hide itself.
double Luminance(QRgb pixel)
{
    const auto linear = [](int component) {
        const double value = component / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel))
        + 0.0722 * linear(qBlue(pixel));
}

double Ratio(QRgb first, QRgb second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A dark palette as a dark desktop theme hands it to Fusion: light text on
// dark grey, disabled text a mid grey.
QPalette DarkPalette(const QColor& highlight)
{
    const QColor grey(0x35, 0x35, 0x35);
    QPalette palette(grey);
    palette.setColor(QPalette::Window, grey);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x7f, 0x7f, 0x7f));
    return palette;
}

// White on black, with the high-contrast themes' cyan highlight and green
// disabled text.
QPalette HighContrastPalette()
{
    QPalette palette(Qt::black);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x3f, 0xf2, 0x3f));
    return palette;
}

QPalette SchemePalette(const QString& scheme)
{
    if (scheme == QLatin1String("dark"))
        return DarkPalette(QColor(0x2a, 0x82, 0xda));
    // Its highlight is 1.7:1 against the window.
    if (scheme == QLatin1String("dark, dim highlight"))
        return DarkPalette(QColor(0x4a, 0x5a, 0x6a));
    if (scheme == QLatin1String("high contrast"))
        return HighContrastPalette();
    // The game's own, where the desktop asks for a scheme its theme does not
    // give.
    QPalette light = QApplication::style()->standardPalette();
    TAppearance appearance;
    appearance.Scheme
        = scheme.contains(QLatin1String("dark")) ? TAppearance::Dark : TAppearance::NoPreference;
    appearance.HighContrast = scheme.contains(QLatin1String("high contrast"));
    if (scheme.startsWith(QLatin1String("the game's")))
        return GamePalette(light, appearance);
    return light;
}

const QStringList& Schemes()
{
    static const QStringList schemes{QStringLiteral("the style's light"),
                                     QStringLiteral("dark"),
                                     QStringLiteral("dark, dim highlight"),
                                     QStringLiteral("high contrast"),
                                     QStringLiteral("the game's dark"),
                                     QStringLiteral("the game's high contrast"),
                                     QStringLiteral("the game's high contrast, dark")};
    return schemes;
}

// The colour most pixels of a line have: count pixels from the first,
// one step apart.
QRgb Commonest(const QImage& image, QPoint first, QPoint step, int count)
{
    QHash<QRgb, int> counts;
    for (int i = 0; i < count; ++i)
        ++counts[image.pixel(first + step * i)];
    QRgb commonest = 0;
    int most = 0;
    for (auto colour = counts.cbegin(); colour != counts.cend(); ++colour) {
        if (colour.value() > most) {
            most = colour.value();
            commonest = colour.key();
        }
    }
    return commonest;
}

QRgb CommonestInRow(const QImage& image, int y, int left, int right)
{
    return Commonest(image, {left, y}, {1, 0}, right - left + 1);
}

QRgb CommonestInColumn(const QImage& image, int x, int top, int bottom)
{
    return Commonest(image, {x, top}, {0, 1}, bottom - top + 1);
}

// A caption's contrast: its strongest pixel against the face of its row,
// the face being the row's commonest colour. The control's edges are left
// out.
double CaptionRatio(QWidget* control)
{
    const QImage image = control->grab().toImage();
    constexpr int Edge = 3;
    double best = 1.0;
    for (int y = Edge; y < image.height() - Edge; ++y) {
        const QRgb face = CommonestInRow(image, y, Edge, image.width() - 1 - Edge);
        for (int x = Edge; x < image.width() - Edge; ++x)
            best = std::max(best, Ratio(image.pixel(x, y), face));
    }
    return best;
}

// A band of the given width along a control's edge (a focus ring, a frame):
// its weakest pixel, at the middle of each side, against what surrounds it:
// the window two pixels outside, and inside the control's face, the
// commonest colour of the line just inside the band (the text, a cursor or
// a slider's handle may be at its middle). Read from the parent's pixels,
// where the window around the control is drawn.
double EdgeRatio(QWidget* control, int width)
{
    constexpr int Margin = 4;
    const QRect area = control->geometry().adjusted(-Margin, -Margin, Margin, Margin);
    const QImage image = control->parentWidget()->grab(area).toImage();
    const QRect edge(Margin, Margin, control->width(), control->height());
    const QRect inside = edge.adjusted(width, width, -width, -width);
    const QPoint middle = edge.center();
    struct TSide {
        QPoint Outside;
        QPoint Inward;
        QRgb Face;
    };
    const std::vector<TSide> sides{
        {{edge.left() - 2, middle.y()},
         {1, 0},
         CommonestInColumn(image, inside.left(), inside.top(), inside.bottom())},
        {{edge.right() + 2, middle.y()},
         {-1, 0},
         CommonestInColumn(image, inside.right(), inside.top(), inside.bottom())},
        {{middle.x(), edge.top() - 2},
         {0, 1},
         CommonestInRow(image, inside.top(), inside.left(), inside.right())},
        {{middle.x(), edge.bottom() + 2},
         {0, -1},
         CommonestInRow(image, inside.bottom(), inside.left(), inside.right())}};
    double weakest = 21.0;
    for (const TSide& side : sides) {
        const QRgb around = image.pixel(side.Outside);
        for (int depth = 0; depth < width; ++depth) {
            const QRgb band = image.pixel(side.Outside + side.Inward * (2 + depth));
            weakest = std::min({weakest, Ratio(band, around), Ratio(band, side.Face)});
        }
    }
    return weakest;
}

// A slider's parts, each as the style places it: its handle, its groove
// beyond the handle, and the strip of its tick marks; each part's strongest
// pixel against the window around the slider (the commonest colour of its
// first row, the parent's background showing through).
struct TSliderRatios {
    double Handle;
    double Groove;
    double Ticks;

    double Weakest() const { return std::min({Handle, Groove, Ticks}); }
};

TSliderRatios SliderRatios(QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.pageStep = slider->pageStep();
    option.singleStep = slider->singleStep();
    option.subControls = QStyle::SC_All;
    const QStyle* style = slider->style();
    const QRect handle
        = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    const QRect groove
        = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    const QImage image = slider->grab().toImage();
    const QRgb window = CommonestInRow(image, 0, 0, image.width() - 1);
    const auto strongest = [&](const QRect& area) {
        double best = 1.0;
        const QRect inside = area.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                best = std::max(best, Ratio(image.pixel(x, y), window));
        }
        return best;
    };
    const int below = std::max(groove.bottom(), handle.bottom()) + 2;
    return {strongest(handle),
            strongest(QRect(QPoint(handle.right() + 2, groove.top()), groove.bottomRight())),
            strongest(QRect(QPoint(0, below), image.rect().bottomRight()))};
}

constexpr int FocusRingWidth = 2;
constexpr int FrameWidth = 1;

}  // namespace

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gameOverCaptionsOnTheDisabledDrawButtonAreReadable_data();
    void gameOverCaptionsOnTheDisabledDrawButtonAreReadable();
    void theKeyboardFocusIsVisibleBeforeAnyKeyIsPressed_data();
    void theKeyboardFocusIsVisibleBeforeAnyKeyIsPressed();
    void theFocusRingGoesWithTheFocusToEveryKindOfControl_data();
    void theFocusRingGoesWithTheFocusToEveryKindOfControl();
    void editBoxesHaveAVisibleFrame_data();
    void editBoxesHaveAVisibleFrame();
    void theTrackBarStandsOutOfTheWindow_data();
    void theTrackBarStandsOutOfTheWindow();
    void aPaletteChangedWhileTheGameRunsIsFollowed_data();
    void aPaletteChangedWhileTheGameRunsIsFollowed();
    void theMeasuresFailWhatTheStyleAloneDraws();

private:
    void AddSchemeRows();
    void ShowWindowIn(const QString& scheme);
    QPushButton* Button(const QString& name) const;
    QWidget* Control(const QString& name) const;
    // Clicks on "Losuj" until the game ends as named: "bankrupt", or
    // "casino closed".
    void PlayUntil(const QString& ending);

    QPalette FDesktopPalette;
    TScriptedGenerator* FScript = nullptr;  // owned by FWindow
    std::unique_ptr<TForm1> FWindow;
};

void TestContrast::initTestCase()
{
    // A style Qt cannot load is replaced by Fusion without a word: the style
    // asked for must be the one measured.
    const QByteArray asked = qgetenv("QT_STYLE_OVERRIDE");
    if (!asked.isEmpty()) {
        auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(proxy);
        QCOMPARE(proxy->baseStyle()->name().toLower(), QString::fromLatin1(asked).toLower());
    }
    // The windows a game's end shows must exist.
    CreateGameWindows();
    FDesktopPalette = QApplication::palette();
}

void TestContrast::init()
{
    auto script = std::make_unique<TScriptedGenerator>();
    FScript = script.get();
    FWindow = std::make_unique<TForm1>(std::move(script));
}

void TestContrast::cleanup()
{
    FWindow.reset();
    for (TForm* form : SecondaryForms())
        form->SetVisible(false);
    QApplication::setPalette(FDesktopPalette);
}

void TestContrast::AddSchemeRows()
{
    QTest::addColumn<QString>("scheme");
    for (const QString& scheme : Schemes())
        QTest::newRow(qPrintable(scheme)) << scheme;
}

void TestContrast::ShowWindowIn(const QString& scheme)
{
    QApplication::setPalette(SchemePalette(scheme));
    FWindow->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
}

QPushButton* TestContrast::Button(const QString& name) const
{
    auto* button = FWindow->findChild<QPushButton*>(name);
    Q_ASSERT(button);
    return button;
}

QWidget* TestContrast::Control(const QString& name) const
{
    auto* control = FWindow->findChild<QWidget*>(name);
    Q_ASSERT(control);
    return control;
}

void TestContrast::PlayUntil(const QString& ending)
{
    QPushButton* draw = Button(QStringLiteral("Button41"));
    if (ending == QLatin1String("casino closed")) {
        // A full ticket of fives wins 300 a draw: 34 draws pass 10000.
        for (int pick = 0; pick < 4; ++pick)
            QTest::mouseClick(Button(QStringLiteral("Button5")), Qt::LeftButton);
        for (int play = 0; play < 34; ++play)
            FScript->AppendNumbers({5, 1, 2, 3});
    } else {
        // An empty ticket loses 20 a draw: five draws empty the bank, and
        // the sixth is refused.
        for (int play = 0; play < 5; ++play)
            FScript->AppendNumbers({1, 2, 3, 4});
    }
    while (draw->isEnabled())
        QTest::mouseClick(draw, Qt::LeftButton);
}

void TestContrast::gameOverCaptionsOnTheDisabledDrawButtonAreReadable_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("caption");
    for (const QString& scheme : Schemes()) {
        // clang-format off
        //                                                            scheme    ending                      caption
        QTest::addRow("%s, bankrupt", qPrintable(scheme))      << scheme << QStringLiteral("bankrupt")      << QStringLiteral("Prohral jste !");
        QTest::addRow("%s, casino closed", qPrintable(scheme)) << scheme << QStringLiteral("casino closed") << QStringLiteral("Kasíno zavřelo");
        // clang-format on
    }
}

void TestContrast::gameOverCaptionsOnTheDisabledDrawButtonAreReadable()
{
    QFETCH(QString, scheme);
    QFETCH(QString, ending);
    QFETCH(QString, caption);
    ShowWindowIn(scheme);
    PlayUntil(ending);
    QPushButton* draw = Button(QStringLiteral("Button41"));
    QCOMPARE(draw->text(), caption);
    // Still disabled, and so still told as unavailable to assistive tools.
    QVERIFY(!draw->isEnabled());

    const double ratio = CaptionRatio(draw);
    qInfo("%s: \"%s\" on the disabled draw button %.2f:1", qPrintable(scheme), qPrintable(caption),
          ratio);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
}

void TestContrast::theKeyboardFocusIsVisibleBeforeAnyKeyIsPressed_data()
{
    AddSchemeRows();
}

void TestContrast::theKeyboardFocusIsVisibleBeforeAnyKeyIsPressed()
{
    QFETCH(QString, scheme);
    ShowWindowIn(scheme);
    QPushButton* first = Button(QStringLiteral("Button1"));
    QVERIFY(first->hasFocus());

    const double ratio = EdgeRatio(first, FocusRingWidth);
    qInfo("%s: focus ring on number button 1 at start-up %.2f:1", qPrintable(scheme), ratio);
    QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
}

void TestContrast::theFocusRingGoesWithTheFocusToEveryKindOfControl_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("control");
    for (const QString& scheme : Schemes()) {
        for (const char* control : {"Edit1", "TrackBar1", "Button41"})
            QTest::addRow("%s, %s", qPrintable(scheme), control) << scheme << control;
    }
}

void TestContrast::theFocusRingGoesWithTheFocusToEveryKindOfControl()
{
    QFETCH(QString, scheme);
    QFETCH(QString, control);
    ShowWindowIn(scheme);
    // Focused as a click or an assistive tool focuses it, with no key.
    QWidget* focused = Control(control);
    focused->setFocus(Qt::MouseFocusReason);
    QVERIFY(focused->hasFocus());

    const double ratio = EdgeRatio(focused, FocusRingWidth);
    qInfo("%s: focus ring on %s %.2f:1", qPrintable(scheme), qPrintable(control), ratio);
    QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
}

void TestContrast::editBoxesHaveAVisibleFrame_data()
{
    AddSchemeRows();
}

void TestContrast::editBoxesHaveAVisibleFrame()
{
    QFETCH(QString, scheme);
    ShowWindowIn(scheme);
    QWidget* edit = Control(QStringLiteral("Edit5"));
    QVERIFY(!edit->hasFocus());

    const double ratio = EdgeRatio(edit, FrameWidth);
    qInfo("%s: edit box frame %.2f:1", qPrintable(scheme), ratio);
    QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
}

void TestContrast::theTrackBarStandsOutOfTheWindow_data()
{
    AddSchemeRows();
}

void TestContrast::theTrackBarStandsOutOfTheWindow()
{
    QFETCH(QString, scheme);
    ShowWindowIn(scheme);
    auto* trackBar = FWindow->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    QVERIFY(trackBar && !trackBar->hasFocus());

    const TSliderRatios ratios = SliderRatios(trackBar);
    qInfo("%s: track bar's handle %.2f:1, groove %.2f:1, ticks %.2f:1", qPrintable(scheme),
          ratios.Handle, ratios.Groove, ratios.Ticks);
    QVERIFY2(ratios.Weakest() >= 3.0,
             qPrintable(QStringLiteral("%1:1").arg(ratios.Weakest(), 0, 'f', 2)));
}

void TestContrast::aPaletteChangedWhileTheGameRunsIsFollowed_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // clang-format off
    //                                      from                             to
    QTest::newRow("light to dark")          << QStringLiteral("the style's light") << QStringLiteral("dark");
    QTest::newRow("dark to high contrast")  << QStringLiteral("dark")         << QStringLiteral("high contrast");
    QTest::newRow("high contrast to light") << QStringLiteral("high contrast") << QStringLiteral("the style's light");
    // clang-format on
}

void TestContrast::aPaletteChangedWhileTheGameRunsIsFollowed()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    ShowWindowIn(from);
    PlayUntil(QStringLiteral("bankrupt"));
    FWindow->Activate();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    QPushButton* first = Button(QStringLiteral("Button1"));
    first->setFocus();

    // As a desktop does when its colour scheme changes.
    QApplication::setPalette(SchemePalette(to));
    QCoreApplication::processEvents();

    const double caption = CaptionRatio(Button(QStringLiteral("Button41")));
    const double ring = EdgeRatio(first, FocusRingWidth);
    const double frame = EdgeRatio(Control(QStringLiteral("Edit5")), FrameWidth);
    qInfo("%s to %s: caption %.2f:1, focus ring %.2f:1, edit box frame %.2f:1", qPrintable(from),
          qPrintable(to), caption, ring, frame);
    QVERIFY(caption >= 4.5);
    QVERIFY(ring >= 3.0);
    QVERIFY(frame >= 3.0);
}

void TestContrast::theMeasuresFailWhatTheStyleAloneDraws()
{
    // The same controls drawn by the desktop's style alone (Fusion, Breeze),
    // as Qt draws them without the program's care: each measure must find
    // the fault it is there for.
    ShowWindowIn(QStringLiteral("the style's light"));
    PlayUntil(QStringLiteral("bankrupt"));
    FWindow->Activate();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    QPushButton* first = Button(QStringLiteral("Button1"));
    first->setFocus();
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(proxy);
    const QString name = proxy->baseStyle()->name();
    QStyle* alone = QStyleFactory::create(name);
    QVERIFY(alone);
    alone->setParent(FWindow.get());
    QPushButton* draw = Button(QStringLiteral("Button41"));
    QWidget* edit = Control(QStringLiteral("Edit5"));
    auto* trackBar = FWindow->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    for (QWidget* control : {static_cast<QWidget*>(draw), static_cast<QWidget*>(first), edit,
                             static_cast<QWidget*>(trackBar)})
        control->setStyle(alone);

    const double caption = CaptionRatio(draw);
    const double ring = EdgeRatio(first, FocusRingWidth);
    const double frame = EdgeRatio(edit, FrameWidth);
    const double track = SliderRatios(trackBar).Weakest();
    qInfo("%s alone, light: caption %.2f:1, focus ring %.2f:1, edit box frame %.2f:1, "
          "track bar %.2f:1",
          qPrintable(name), caption, ring, frame, track);
    QVERIFY(caption < 4.5);
    QVERIFY(ring < 3.0);
    QVERIFY(frame < 3.0);
    QVERIFY(track < 3.0);
}

TIKMAR_TEST_MAIN(TestContrast)

#include "tst_contrast.moc"
