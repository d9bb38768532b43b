// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows and their controls are to assistive technologies: each
// says what it is, in Czech; the track bar counts slots from one; an edit
// box tells its text without the selection Tab puts on it; the coins are
// one picture.

#include "Form.h"
#include "TestMain.h"
#include "WindowsFixture.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "Notice.h"
#endif

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {

QAccessibleInterface* AccessibleOf(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    Q_ASSERT(accessible);
    return accessible;
}

TForm* WindowNamed(const QString& name)
{
    return name == QLatin1String("Form1") ? MainWindow() : SecondaryWindow(name);
}

QWidget* ControlOf(const QString& window, const QString& control)
{
    auto* widget = WindowNamed(window)->centralWidget()->findChild<QWidget*>(control);
    Q_ASSERT(widget);
    return widget;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();

    void controlsSayWhatTheyAre_data();
    void controlsSayWhatTheyAre();
    void windowsSayWhatTheyAre_data();
    void windowsSayWhatTheyAre();
    void theTrackBarCountsSlotsFromOne();
    void anEditBoxTellsItsTextWithoutTheSelection();
    void theCoinsAreOnePictureNamedAfterTheAmount();
    void aWindowsNoticeIsAnInvisibleNotification();
};

void TestAccessibility::init()
{
    ResetWindows();
}

void TestAccessibility::controlsSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    // clang-format off
    //            window      control      role                          name
    QTest::newRow("number button")  << "Form1" << "Button7"   << QAccessible::Button       << "7";
    QTest::newRow("draw button")    << "Form1" << "Button41"  << QAccessible::Button       << "Losuj";
    QTest::newRow("slot track bar") << "Form1" << "TrackBar1" << QAccessible::Slider       << "Políčko tiketu";
    QTest::newRow("bank box")       << "Form1" << "Edit9"     << QAccessible::EditableText << "Banka";
    QTest::newRow("help title")     << "Form6" << "Label1"    << QAccessible::StaticText   << "Tikmar";
    QTest::newRow("about caption")  << "Form3" << "Button3"   << QAccessible::Button       << "KORVEN";
    // clang-format on
    for (int slot = 1; slot <= 4; ++slot) {
        QTest::addRow("ticket box %d", slot)
            << "Form1" << QStringLiteral("Edit%1").arg(slot) << QAccessible::EditableText
            << QStringLiteral("Tiket, políčko %1").arg(slot);
        QTest::addRow("drawn box %d", slot)
            << "Form1" << QStringLiteral("Edit%1").arg(slot + 4) << QAccessible::EditableText
            << QStringLiteral("Tažené číslo %1").arg(slot);
    }
}

void TestAccessibility::controlsSayWhatTheyAre()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    QAccessibleInterface* accessible = AccessibleOf(ControlOf(window, control));
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestAccessibility::windowsSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("description");  // read with the window as it appears

    const QString startAgain = QStringLiteral("Novou hru začnete v nabídce Hra, položka Nova.");
    // clang-format off
    //                                window     role                          description
    QTest::newRow("main")          << "Form1" << QAccessible::Window       << QString();
    QTest::newRow("milestone")     << "Form2" << QAccessible::AlertMessage << QString();
    QTest::newRow("about")         << "Form3" << QAccessible::AlertMessage
                                   << "Hra TIKMAR, výrobce KORVEN, autor Quorvik, rok 1998.";
    QTest::newRow("casino ruined") << "Form4" << QAccessible::AlertMessage
                                   << "Kasíno zavřelo. " + startAgain;
    QTest::newRow("bankrupt")      << "Form5" << QAccessible::AlertMessage
                                   << "Prohral jste ! Banka je prázdná. " + startAgain;
    // An alert: Orca reads all its lines, the one-word title too.
    QTest::newRow("help")          << "Form6" << QAccessible::AlertMessage << QString();
    // clang-format on
}

void TestAccessibility::windowsSayWhatTheyAre()
{
    QFETCH(QString, window);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, description);

    TForm* form = WindowNamed(window);
    QAccessibleInterface* accessible = AccessibleOf(form);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), form->Caption());
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

void TestAccessibility::theTrackBarCountsSlotsFromOne()
{
    auto* trackBar
        = static_cast<QSlider*>(ControlOf(QStringLiteral("Form1"), QStringLiteral("TrackBar1")));
    QAccessibleInterface* accessible = AccessibleOf(trackBar);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    trackBar->setValue(2);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("3"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The value's text counts from one; the numbers are the slider's, so
    // that a percentage made of them is true.
    const auto attributes = accessible->attributesInterface()
                                ->attributeValue(QAccessible::Attribute::Custom)
                                .value<QHash<QString, QString>>();
    QCOMPARE(attributes.value(QStringLiteral("valuetext")), QStringLiteral("3"));
    const int first = 0;
#else
    // No value text before Qt 6.8: the numbers count from one.
    const int first = 1;
#endif
    QCOMPARE(value->minimumValue().toInt(), first);
    QCOMPARE(value->maximumValue().toInt(), first + 3);
    QCOMPARE(value->currentValue().toInt(), first + 2);
    // A screen reader's move to the first slot.
    value->setCurrentValue(first);
    QCOMPARE(trackBar->value(), 0);
}

void TestAccessibility::anEditBoxTellsItsTextWithoutTheSelection()
{
    auto* bank
        = static_cast<QLineEdit*>(ControlOf(QStringLiteral("Form1"), QStringLiteral("Edit9")));
    bank->setText(QStringLiteral("1280"));
    // Tab selects the whole text: there for the eye, not for the ear.
    bank->setFocus(Qt::TabFocusReason);
    bank->selectAll();
    QVERIFY(bank->hasSelectedText());

    QAccessibleTextInterface* text = AccessibleOf(bank)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("1280"));
    QCOMPARE(AccessibleOf(bank)->text(QAccessible::Value), QStringLiteral("1280"));
    // The whole text is one run of attributes, wherever asked.
    for (const int offset : {0, 2, 4}) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 4);
    }
    QVERIFY(AccessibleOf(bank)->state().editable);
    QVERIFY(AccessibleOf(bank)->editableTextInterface());
}

void TestAccessibility::theCoinsAreOnePictureNamedAfterTheAmount()
{
    TForm* milestone = SecondaryWindow(QStringLiteral("Form2"));
    milestone->SetCaption(QStringLiteral("3000"));
    milestone->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(milestone));

    QStringList pictures;
    QRect band;
    for (QLabel* coin : milestone->centralWidget()->findChildren<QLabel*>()) {
        QAccessibleInterface* accessible = AccessibleOf(coin);
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        if (!accessible->state().invisible) {
            pictures << accessible->text(QAccessible::Name);
            band = accessible->rect();
        }
    }
    QCOMPARE(pictures, QStringList{QStringLiteral("Zlaté mince za 3000")});
    // Nine by two coins, 16 pixels apart, each 17 by 17, at the desktop's
    // text size.
    const QPoint origin = milestone->centralWidget()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(
        band,
        QRect(origin, TStoredLayout::Scaled(QSize(8 * 16 + 17, 16 + 17), milestone->TextSize())));
}

void TestAccessibility::aWindowsNoticeIsAnInvisibleNotification()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QSKIP("Qt 6.8 and later announce the answers: a window has no notice");
#else
    auto* notice = MainWindow()->findChild<TNotice*>(QStringLiteral("Notice"));
    QVERIFY(notice);
    QCOMPARE(AccessibleOf(notice)->role(), QAccessible::Notification);
    QCOMPARE(notice->size(), QSize(0, 0));
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    // It is no control of the window's client area.
    QCOMPARE(notice->parentWidget(), MainWindow());
#endif
}

TIKMAR_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
