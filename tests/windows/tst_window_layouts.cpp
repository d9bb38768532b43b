// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The stored layouts of the five secondary windows: frame, caption, position,
// client size, and every control's kind, place, text and tab order, each
// checked against the table of the windows' stored layout (layout.json).

#include "Form.h"
#include "StoredLayout.h"
#include "TestMain.h"
#include "WindowsFixture.h"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// The kinds of control the layout names: a QPushButton, a QLabel with text,
// and a QLabel showing the coin.
const QString Button = QStringLiteral("button");
const QString Label = QStringLiteral("label");
const QString Image = QStringLiteral("image");

QList<QWidget*> TabChain(QWidget* window)
{
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            chain.append(w);
    }
    return chain;
}

QStringList ChildNames(const QWidget* parent)
{
    QStringList names;
    for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        names.append(child->objectName());
    return names;
}

// An icon of its own that shows nothing: without one the window would carry
// the application's icon.
bool HasVisiblePixel(const QIcon& icon)
{
    if (icon.isNull())
        return true;
    const QImage image
        = icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// The five secondary windows, each row of the frame table named by its role.
const QList<std::pair<const char*, QString>> WindowRoles
    = {{"milestone", QStringLiteral("Form2")},
       {"about", QStringLiteral("Form3")},
       {"casino ruined", QStringLiteral("Form4")},
       {"bankrupt", QStringLiteral("Form5")},
       {"help", QStringLiteral("Form6")}};

}  // namespace

class TestWindowLayouts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void windowFrame_data();
    void windowFrame();
    void control_data();
    void control();
    void helpLinesTakeOneFaceAndItsWholeHeight_data();
    void helpLinesTakeOneFaceAndItsWholeHeight();
    void coinsAreDrawnUnscaledAndCrisp();
};

void TestWindowLayouts::initTestCase()
{
    CreateWindowsOnce();
    for (const QString& name : SecondaryWindowNames())
        QVERIFY2(!SecondaryWindow(name)->isVisible(), qPrintable(name + " starts visible"));
}

void TestWindowLayouts::init()
{
    ResetWindows();
}

void TestWindowLayouts::windowFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QStringList>("controls");  // in their declaration order

    for (const auto& [role, name] : WindowRoles) {
        const TStoredWindow& window = StoredWindow(name);
        QVERIFY2(!window.OuterSize, qPrintable(name + " is laid out by its client size"));
        QTest::newRow(role) << name << window.Caption << window.Position << window.Size
                            << window.ControlNames();
    }
}

void TestWindowLayouts::windowFrame()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QPoint, position);
    QFETCH(QSize, clientSize);
    QFETCH(QStringList, controls);

    TForm* form = SecondaryWindow(window);
    QCOMPARE(form->Caption(), caption);
    QCOMPARE(form->pos(), position);
    // At the desktop's text size (the suite runs again at others); the
    // window's place on the screen is not part of the drawing.
    clientSize = TStoredLayout::Scaled(clientSize, form->TextSize());

    // A fixed dialog frame owned by the main window: no taskbar entry of its
    // own, no minimise or maximise box, not resizable.
    QCOMPARE(form->BorderStyle(), TBorderStyle::bsDialog);
    QCOMPARE(form->windowType(), Qt::Dialog);
    QVERIFY(form->windowFlags().testFlag(Qt::WindowTitleHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->parentWidget(), MainWindow());
    QCOMPARE(form->minimumSize(), clientSize);
    QCOMPARE(form->maximumSize(), clientSize);
    QVERIFY2(!HasVisiblePixel(form->windowIcon()), "a dialog frame shows no icon");

    form->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(form, 2000));
    QCOMPARE(form->pos(), position);
    QCOMPARE(form->size(), clientSize);
    // The whole window is client area.
    QVERIFY(!form->findChild<QMenuBar*>());
    QVERIFY(!form->findChild<QStatusBar*>());
    QCOMPARE(form->centralWidget()->objectName(), QStringLiteral("centralwidget"));
    QCOMPARE(form->centralWidget()->geometry(), QRect(QPoint(0, 0), clientSize));

    QCOMPARE(ChildNames(form->centralWidget()), controls);
}

void TestWindowLayouts::control_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tabOrder");  // -1: not a tab stop

    for (const auto& [role, name] : WindowRoles) {
        for (const TStoredControl& control : StoredWindow(name).Controls) {
            QTest::addRow("%s %s", qPrintable(name), qPrintable(control.Name))
                << name << control.Name << control.Kind << control.Rect << control.Caption
                << control.TabOrder;
        }
    }
}

void TestWindowLayouts::control()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, tabOrder);

    TForm* form = SecondaryWindow(window);
    form->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(form, 2000));
    geometry = TStoredLayout::Scaled(geometry, form->TextSize());

    auto* widget = form->centralWidget()->findChild<QWidget*>(control, Qt::FindDirectChildrenOnly);
    QVERIFY2(widget, qPrintable(control + " missing"));
    QVERIFY(widget->isVisible());
    QCOMPARE(TabChain(form).indexOf(widget), tabOrder);

    if (kind == Button) {
        auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY2(button, widget->metaObject()->className());
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(button->text(), text);
        QVERIFY(button->isEnabled());
    } else if (kind == Label) {
        auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY2(label, widget->metaObject()->className());
        QCOMPARE(label->text(), text);
        // A label grows from its stored place to show its whole text in the
        // desktop's font, but never past the window's edge.
        QCOMPARE(label->pos(), geometry.topLeft());
        QVERIFY(label->width() >= geometry.width());
        QVERIFY(label->height() >= geometry.height());
        const QFontMetrics metrics(label->font());
        QVERIFY2(label->width() >= metrics.horizontalAdvance(text),
                 qPrintable(QStringLiteral("%1 px for %2 px of text")
                                .arg(label->width())
                                .arg(metrics.horizontalAdvance(text))));
        QVERIFY(label->height() >= metrics.height());
        QVERIFY(label->geometry().right() < form->centralWidget()->width());
        QVERIFY(label->geometry().bottom() < form->centralWidget()->height());
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    } else {
        QCOMPARE(kind, Image);
        auto* image = qobject_cast<QLabel*>(widget);
        QVERIFY2(image, widget->metaObject()->className());
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(image->text().isEmpty());
        // The coin is drawn unscaled from the top-left corner.
        QVERIFY(!image->hasScaledContents());
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
        const QPixmap pixmap = image->pixmap();
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));
        const QImage coin
            = QImage(QStringLiteral(":/tikmar/coin.bmp")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pixmap.toImage()
                     .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                     .convertToFormat(QImage::Format_RGB32),
                 coin);
    }
}

void TestWindowLayouts::helpLinesTakeOneFaceAndItsWholeHeight_data()
{
    QTest::addColumn<int>("pixelSize");  // 0: the window's own face

    QTest::newRow("the window's face") << 0;
    QTest::newRow("a taller fallback face") << 16;
}

// The seven lines read as one text: where some need a narrower face, all
// take it; and each label grows to the face's line height.
void TestWindowLayouts::helpLinesTakeOneFaceAndItsWholeHeight()
{
    QFETCH(int, pixelSize);

    const std::unique_ptr<TForm> help = MakeSpareWindow(QStringLiteral("Form6"));
    if (pixelSize > 0) {
        QFont face = help->font();
        face.setPixelSize(pixelSize);
        help->setFont(face);
    }
    help->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(help.get(), 2000));

    const QList<QLabel*> labels
        = help->centralWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 7);
    for (const QLabel* label : labels) {
        QCOMPARE(label->font(), labels.first()->font());
        QVERIFY2(label->height() >= QFontMetrics(label->font()).height(),
                 qPrintable(label->objectName()));
        QVERIFY(label->geometry().bottom() < help->centralWidget()->height());
    }
}

// Renders the band of coins at the desktop's scale and text size (the test
// runs again with QT_SCALE_FACTOR and QT_FONT_DPI set) and checks every device pixel of every coin:
// at an integer scale each coin pixel becomes a block of equal device pixels; at any scale no pixel
// may be a blend of neighbouring coin colours.
void TestWindowLayouts::coinsAreDrawnUnscaledAndCrisp()
{
    TForm* form = SecondaryWindow(QStringLiteral("Form2"));
    form->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(form, 2000));

    const QImage coin
        = QImage(QStringLiteral(":/tikmar/coin.bmp")).convertToFormat(QImage::Format_RGB32);
    QList<QRgb> coinColours;
    for (int y = 0; y < coin.height(); ++y)
        for (int x = 0; x < coin.width(); ++x)
            if (!coinColours.contains(coin.pixel(x, y)))
                coinColours.append(coin.pixel(x, y));

    const QPixmap shot = form->centralWidget()->grab();
    const qreal ratio = shot.devicePixelRatio();
    // Device pixels per coin pixel: the desktop's scale times its text size.
    const qreal scale = ratio * form->TextSize();
    const QImage band = shot.toImage().convertToFormat(QImage::Format_RGB32);
    const bool integerScale = qFuzzyCompare(scale, qreal(qRound(scale)));
    qInfo("device pixel ratio %g, text size %g", ratio, form->TextSize());

    for (int i = 1; i <= 18; ++i) {
        const QWidget* image
            = form->centralWidget()->findChild<QWidget*>(QStringLiteral("Image%1").arg(i));
        QVERIFY(image);
        const int left = qRound(image->x() * ratio);
        const int top = qRound(image->y() * ratio);
        const int size = qRound(TStoredLayout::Scaled(16, form->TextSize()) * ratio);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb actual = band.pixel(left + x, top + y);
                if (integerScale) {
                    const int s = qRound(scale);
                    if (actual != coin.pixel(x / s, y / s))
                        QFAIL(qPrintable(QStringLiteral("Image%1 device pixel (%2, %3) is #%4")
                                             .arg(i)
                                             .arg(x)
                                             .arg(y)
                                             .arg(actual, 6, 16, QLatin1Char('0'))));
                } else if (!coinColours.contains(actual)) {
                    QFAIL(
                        qPrintable(QStringLiteral("Image%1 device pixel (%2, %3) is the blend #%4")
                                       .arg(i)
                                       .arg(x)
                                       .arg(y)
                                       .arg(actual, 6, 16, QLatin1Char('0'))));
                }
            }
        }
    }
}

TIKMAR_TEST_MAIN(TestWindowLayouts)
#include "tst_window_layouts.moc"
