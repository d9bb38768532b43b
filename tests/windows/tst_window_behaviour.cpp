// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the secondary windows are shown and hidden: each hides itself through
// its process-wide instance, from its button or its close box, and touches
// nothing else.

#include "Form.h"
#include "TestMain.h"
#include "WindowsFixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

QPushButton* ButtonOf(TForm* form, const QString& name)
{
    return form->centralWidget()->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

// What a window shows of itself that another window's actions must not change.
struct WindowState {
    bool visible;
    QString caption;
    QPoint position;
    bool operator==(const WindowState& other) const
    {
        return visible == other.visible && caption == other.caption && position == other.position;
    }
};

QList<WindowState> AllWindowStates()
{
    QList<TForm*> forms = {MainWindow()};
    for (const QString& name : SecondaryWindowNames())
        forms.append(SecondaryWindow(name));
    QList<WindowState> states;
    for (TForm* form : forms)
        states.append({form->Visible(), form->Caption(), form->pos()});
    return states;
}

void ShowAllWindows()
{
    for (const QString& name : SecondaryWindowNames())
        SecondaryWindow(name)->SetVisible(true);
    for (const QString& name : SecondaryWindowNames())
        QVERIFY(QTest::qWaitForWindowExposed(SecondaryWindow(name), 2000));
}

// Makes form the active window, bounded, as a click on its frame would.
bool Activate(TForm* form)
{
    form->activateWindow();
    return QTest::qWaitFor(
        [form] {
            const QWidget* focus = QApplication::focusWidget();
            return QApplication::activeWindow() == form && focus && focus->window() == form;
        },
        2000);
}

}  // namespace

class TestWindowBehaviour : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void button1HidesOnlyItsWindow_data();
    void button1HidesOnlyItsWindow();
    void closeBoxHidesOnlyItsWindow_data();
    void closeBoxHidesOnlyItsWindow();
    void button1OfAnotherInstanceHidesTheProcessWideWindow_data();
    void button1OfAnotherInstanceHidesTheProcessWideWindow();
    void showingAVisibleWindowLeavesItOpen_data();
    void showingAVisibleWindowLeavesItOpen();
    void milestoneCaptionChangesWhileOpen();
    void okHasFocusWhenShown_data();
    void okHasFocusWhenShown();
    void focusStaysWhenTheDesktopRestoresTheAboutWindow();
    void aboutCaptionButtonsDoNothing_data();
    void aboutCaptionButtonsDoNothing();
};

void TestWindowBehaviour::initTestCase()
{
    CreateWindowsOnce();
}

void TestWindowBehaviour::init()
{
    ResetWindows();
}

void TestWindowBehaviour::button1HidesOnlyItsWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("byKeyboard");  // Space on the focused button instead of a click

    for (const QString& name : SecondaryWindowNames()) {
        QTest::addRow("%s clicked", qPrintable(name)) << name << false;
        QTest::addRow("%s by Space", qPrintable(name)) << name << true;
    }
}

void TestWindowBehaviour::button1HidesOnlyItsWindow()
{
    QFETCH(QString, window);
    QFETCH(bool, byKeyboard);

    ShowAllWindows();
    TForm* form = SecondaryWindow(window);
    QPushButton* button = ButtonOf(form, QStringLiteral("Button1"));
    QVERIFY(button);
    QList<WindowState> expected = AllWindowStates();
    expected[SecondaryWindowNames().indexOf(window) + 1].visible = false;

    if (byKeyboard) {
        QVERIFY(Activate(form));
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QVERIFY(!form->isVisible());
    QVERIFY(AllWindowStates() == expected);
}

void TestWindowBehaviour::closeBoxHidesOnlyItsWindow_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : SecondaryWindowNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowBehaviour::closeBoxHidesOnlyItsWindow()
{
    QFETCH(QString, window);

    ShowAllWindows();
    QPointer<TForm> form = SecondaryWindow(window);
    QList<WindowState> expected = AllWindowStates();
    expected[SecondaryWindowNames().indexOf(window) + 1].visible = false;

    form->close();

    QVERIFY2(form, "the window was destroyed");
    QVERIFY(!form->isVisible());
    QVERIFY(AllWindowStates() == expected);
    QVERIFY(!Application->Terminated());

    // Hidden, not gone: it shows again as it was.
    form->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(form, 2000));
    QCOMPARE(form->Caption(), expected[SecondaryWindowNames().indexOf(window) + 1].caption);
}

void TestWindowBehaviour::button1OfAnotherInstanceHidesTheProcessWideWindow_data()
{
    closeBoxHidesOnlyItsWindow_data();
}

// The button's handler works on the process-wide instance, not on the window
// the button sits in; with the program's single instance of each class both
// are the same window.
void TestWindowBehaviour::button1OfAnotherInstanceHidesTheProcessWideWindow()
{
    QFETCH(QString, window);

    const std::unique_ptr<TForm> spare = MakeSpareWindow(window);
    TForm* processWide = SecondaryWindow(window);
    processWide->SetVisible(true);
    spare->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(spare.get(), 2000));

    QTest::mouseClick(ButtonOf(spare.get(), QStringLiteral("Button1")), Qt::LeftButton);

    QVERIFY(!processWide->isVisible());
    QVERIFY(spare->isVisible());
}

void TestWindowBehaviour::showingAVisibleWindowLeavesItOpen_data()
{
    closeBoxHidesOnlyItsWindow_data();
}

void TestWindowBehaviour::showingAVisibleWindowLeavesItOpen()
{
    QFETCH(QString, window);

    TForm* form = SecondaryWindow(window);
    form->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(form, 2000));
    const QList<WindowState> expected = AllWindowStates();

    form->SetVisible(true);

    QVERIFY(form->isVisible());
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    QVERIFY(AllWindowStates() == expected);
}

// A second milestone passed while the window is open: the main window sets
// the new amount as the caption and shows the window again.
void TestWindowBehaviour::milestoneCaptionChangesWhileOpen()
{
    TForm* form = SecondaryWindow(QStringLiteral("Form2"));
    form->SetCaption(QStringLiteral("1000"));
    form->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(form, 2000));
    QCOMPARE(form->windowTitle(), QStringLiteral("1000"));

    form->SetCaption(QStringLiteral("2000"));
    form->SetVisible(true);

    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("2000"));
    QCOMPARE(form->windowHandle()->title(), QStringLiteral("2000"));

    // Hiding keeps the last amount, as the program never resets it.
    QTest::mouseClick(ButtonOf(form, QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(form->Caption(), QStringLiteral("2000"));
}

void TestWindowBehaviour::okHasFocusWhenShown_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focusedBefore");  // a button that had the focus when it was hidden

    // clang-format off
    //                                                   window     focused before
    QTest::newRow("about, first showing")             << "Form3" << QString();
    QTest::newRow("about, after TIKMAR had the focus") << "Form3" << "Button2";
    QTest::newRow("about, after 1998 had the focus")   << "Form3" << "Button5";
    QTest::newRow("help")                              << "Form6" << QString();
    // clang-format on
}

void TestWindowBehaviour::okHasFocusWhenShown()
{
    QFETCH(QString, window);
    QFETCH(QString, focusedBefore);

    TForm* form = SecondaryWindow(window);
    if (!focusedBefore.isEmpty()) {
        form->SetVisible(true);
        QVERIFY(Activate(form));
        QTest::mouseClick(ButtonOf(form, focusedBefore), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), ButtonOf(form, focusedBefore));
        form->close();
        QVERIFY(!form->isVisible());
        QVERIFY(Activate(MainWindow()));
    }

    form->SetVisible(true);
    QVERIFY(Activate(form));

    QCOMPARE(QApplication::focusWidget(), ButtonOf(form, QStringLiteral("Button1")));
    QCOMPARE(ButtonOf(form, QStringLiteral("Button1"))->text(), QStringLiteral("OK"));
}

// Minimised with the main window and restored, the about window comes back
// from the desktop, not from the program: the focus stays where it was.
void TestWindowBehaviour::focusStaysWhenTheDesktopRestoresTheAboutWindow()
{
    TForm* form = SecondaryWindow(QStringLiteral("Form3"));
    QPushButton* korven = ButtonOf(form, QStringLiteral("Button3"));
    form->SetVisible(true);
    QVERIFY(Activate(form));
    QTest::mouseClick(korven, Qt::LeftButton);
    QCOMPARE(form->focusWidget(), korven);

    form->setWindowState(Qt::WindowMinimized);
    form->setWindowState(Qt::WindowNoState);

    QVERIFY(form->isVisible());
    QCOMPARE(form->focusWidget(), korven);
}

void TestWindowBehaviour::aboutCaptionButtonsDoNothing_data()
{
    QTest::addColumn<QString>("button");

    // clang-format off
    //                          caption button
    QTest::newRow("TIKMAR")  << "Button2";
    QTest::newRow("KORVEN")  << "Button3";
    QTest::newRow("Quorvik") << "Button4";
    QTest::newRow("1998")    << "Button5";
    // clang-format on
}

void TestWindowBehaviour::aboutCaptionButtonsDoNothing()
{
    QFETCH(QString, button);

    ShowAllWindows();
    TForm* form = SecondaryWindow(QStringLiteral("Form3"));
    QPushButton* target = ButtonOf(form, button);
    QVERIFY(target);
    const QString text = target->text();
    const QList<WindowState> expected = AllWindowStates();

    QTest::mouseClick(target, Qt::LeftButton);
    QTest::mouseClick(target, Qt::LeftButton);

    QVERIFY(AllWindowStates() == expected);
    QCOMPARE(target->text(), text);
    QVERIFY(target->isEnabled());
}

TIKMAR_TEST_MAIN(TestWindowBehaviour)
#include "tst_window_behaviour.moc"
