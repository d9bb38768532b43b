// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard beyond Tab and Space: Return and the keypad's Enter press the
// focused button, Escape closes a dialog as its close box does, and Qt's own
// windows (menus, the error box) keep their keys.

#include "GameWindows.h"
#include "RaisingScriptedGenerator.h"
#include "TestMain.h"
#include "WindowsFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// What a player sees of the game and its windows.
struct TScreen {
    QStringList Ticket;  // Edit1 ... Edit4 of the game window
    QStringList Drawn;   // Edit5 ... Edit9
    QString DrawButton;  // its caption, and whether it is enabled
    QStringList Open;    // the windows shown
    bool Running = true;

    bool operator==(const TScreen& other) const
    {
        return Ticket == other.Ticket && Drawn == other.Drawn && DrawButton == other.DrawButton
            && Open == other.Open && Running == other.Running;
    }
};

char* toString(const TScreen& screen)
{
    const QString text
        = QStringLiteral("ticket %1; drawn %2; %3; open %4; %5")
              .arg(screen.Ticket.join(QLatin1Char(' ')), screen.Drawn.join(QLatin1Char(' ')),
                   screen.DrawButton, screen.Open.join(QLatin1Char(' ')),
                   screen.Running ? QStringLiteral("running") : QStringLiteral("terminated"));
    return qstrdup(qPrintable(text));
}

// The windows a key may act on: the test's game window and the program's.
const QStringList AllWindows{"game", "Form1", "Form2", "Form3", "Form4", "Form5", "Form6"};

enum class TKeyEffect { Nothing, PicksItsNumber, Draws, ClosesItsWindow };

// What a draw of the script draws, on an empty ticket: no hit, the bank 100
// less the ticket's 20.
const QStringList ScriptedDraw{"3", "17", "22", "40", "80"};

Qt::KeyboardModifiers ModifiersFor(Qt::Key key)
{
    return key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
}

// Which buttons are clicked, as "window control".
class TClickRecorder {
public:
    QStringList Clicks;

    void Watch(const QString& window, const TForm* form)
    {
        for (QPushButton* button : form->centralWidget()->findChildren<QPushButton*>()) {
            QObject::connect(button, &QPushButton::clicked, &FConnections, [this, window, button] {
                Clicks << window + ' ' + button->objectName();
            });
        }
    }

private:
    QObject FConnections;  // they go with the recorder
};

bool AnyButtonIsDown()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button && button->isDown())
            return true;
    }
    return false;
}

// Has a key pressed in every message box the moment its own event loop runs,
// as a player would; a box the key leaves open is closed by hand after a
// while and noted, so that a test fails instead of hanging.
class TErrorBoxKeys : public QObject {
public:
    int Shown = 0;
    int LeftOpen = 0;

    explicit TErrorBoxKeys(Qt::Key key) : FKey(key) { qApp->installEventFilter(this); }
    ~TErrorBoxKeys() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box)
            return false;
        ++Shown;
        const Qt::Key key = FKey;
        QMetaObject::invokeMethod(
            box,
            [box, key] {
                QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
                QTest::keyClick(focus, key, ModifiersFor(key));
            },
            Qt::QueuedConnection);
        QTimer::singleShot(2000, box, [this, box] {
            ++LeftOpen;
            box->reject();
        });
        return false;
    }

private:
    Qt::Key FKey;
};

}  // namespace

Q_DECLARE_METATYPE(TKeyEffect)

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { NewGame(); }
    void cleanup() { HideAll(); }

    void aKeyActsOnTheFocusedControl_data();
    void aKeyActsOnTheFocusedControl();
    void aKeyHeldDownActsAsOnePress_data();
    void aKeyHeldDownActsAsOnePress();
    void escapeWhileSpaceHoldsAButtonOnlyLetsItGo();
    void escapeInAnOpenMenuClosesOnlyTheMenu();
    void aWindowChosenFromAMenuAppearsOnceTheFocusIsBack();
    void theErrorBoxKeepsItsOwnKeys_data();
    void theErrorBoxKeepsItsOwnKeys();

private:
    // A new game window, the only window shown.
    void NewGame();
    void HideAll();
    // "game": the test's own main window, drawing from the script; "Form1"
    // ... "Form6": the program's windows.
    TForm* Window(const QString& name) const;
    QWidget* Control(const QString& window, const QString& name) const;
    QPushButton* DrawButton() const;
    TScreen Screen() const;
    // Brings the game to a state: "" as it starts, "bank 0" after five
    // losing draws, "bankrupt" after a draw refused then.
    void Prepare(const QString& state);
    // Shows the windows in turn, the last one active.
    void ShowWindows(const QStringList& windows);
    void Focus(QWidget* control);
    // A click on "Losuj" with the numbers it is to draw.
    void ClickDraw(const std::vector<std::int32_t>& numbers);
    // The key on the focused control, down and up; the button it presses
    // has been clicked when this returns.
    void Tap(Qt::Key key);
    // The same, with the key repeating while held: the repeats go where the
    // focus is once the first press has acted.
    void Hold(Qt::Key key, const QString& repeatsIn);

    TRaisingScriptedGenerator* FScript = nullptr;  // owned by FWindow
    std::unique_ptr<TForm1> FWindow;
};

void TestKeys::initTestCase()
{
    CreateWindowsOnce();
}

void TestKeys::NewGame()
{
    for (TForm* form : SecondaryForms())
        form->SetVisible(false);
    auto script = std::make_unique<TRaisingScriptedGenerator>();
    FScript = script.get();
    FWindow = std::make_unique<TForm1>(std::move(script));
    FWindow->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
}

void TestKeys::HideAll()
{
    FWindow.reset();
    MainWindow()->SetVisible(false);
    for (TForm* form : SecondaryForms())
        form->SetVisible(false);
}

TForm* TestKeys::Window(const QString& name) const
{
    if (name == QLatin1String("game"))
        return FWindow.get();
    return GameForm(name.back().digitValue());
}

QWidget* TestKeys::Control(const QString& window, const QString& name) const
{
    auto* control = Window(window)->centralWidget()->findChild<QWidget*>(name);
    Q_ASSERT(control);
    return control;
}

QPushButton* TestKeys::DrawButton() const
{
    return static_cast<QPushButton*>(Control(QStringLiteral("game"), QStringLiteral("Button41")));
}

TScreen TestKeys::Screen() const
{
    // A close request of the main window ends the program once the queue
    // gets to it.
    QCoreApplication::processEvents();
    TScreen screen;
    for (int index = 1; index <= 9; ++index) {
        const QString text = static_cast<QLineEdit*>(Control(QStringLiteral("game"),
                                                             QStringLiteral("Edit%1").arg(index)))
                                 ->text();
        (index <= 4 ? screen.Ticket : screen.Drawn).append(text);
    }
    screen.DrawButton = DrawButton()->text()
        + (DrawButton()->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
    for (const QString& name : AllWindows) {
        if (Window(name)->isVisible())
            screen.Open.append(name);
    }
    screen.Running = !Application->Terminated();
    return screen;
}

void TestKeys::ClickDraw(const std::vector<std::int32_t>& numbers)
{
    FScript->AppendNumbers(numbers);
    QTest::mouseClick(DrawButton(), Qt::LeftButton);
}

void TestKeys::Prepare(const QString& state)
{
    if (state.isEmpty())
        return;
    for (int draw = 0; draw < 5; ++draw)
        ClickDraw({1, 2, 3, 4});
    QCOMPARE(FWindow->Game().Money(), 0);
    if (state == QLatin1String("bankrupt")) {
        ClickDraw({});
        QVERIFY(!DrawButton()->isEnabled());
        Form5->SetVisible(false);
    }
}

void TestKeys::ShowWindows(const QStringList& windows)
{
    for (const QString& name : windows) {
        TForm* window = Window(name);
        window->SetVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
}

void TestKeys::Focus(QWidget* control)
{
    control->window()->activateWindow();
    control->setFocus();
    QVERIFY(QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }));
}

void TestKeys::Tap(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key, ModifiersFor(key));
    // A button pressed by a key shows itself pressed for a moment, then
    // clicks.
    QVERIFY(QTest::qWaitFor([] { return !AnyButtonIsDown(); }));
}

void TestKeys::Hold(Qt::Key key, const QString& repeatsIn)
{
    QTest::keyPress(QApplication::focusWidget(), key, ModifiersFor(key));
    QVERIFY(QTest::qWaitFor([] { return !AnyButtonIsDown(); }));
    // A window the press has opened or left active takes the focus a moment
    // later.
    TForm* landing = Window(repeatsIn);
    QVERIFY(QTest::qWaitFor([landing] {
        return QApplication::focusWidget() && QApplication::focusWidget()->window() == landing;
    }));
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent repeated(QEvent::KeyPress, key, ModifiersFor(key), QString(), true);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &repeated);
        QVERIFY(QTest::qWaitFor([] { return !AnyButtonIsDown(); }));
    }
    QTest::keyRelease(QApplication::focusWidget(), key, ModifiersFor(key));
    QVERIFY(QTest::qWaitFor([] { return !AnyButtonIsDown(); }));
}

void TestKeys::aKeyActsOnTheFocusedControl_data()
{
    QTest::addColumn<QString>("state");    // the game before, as Prepare takes it
    QTest::addColumn<QString>("window");   // the active window; the others stay open behind
    QTest::addColumn<QString>("control");  // the control the key goes to
    QTest::addColumn<Qt::Key>("key");      // Enter is the keypad's
    QTest::addColumn<bool>("presses");     // whether the key clicks the control
    QTest::addColumn<TKeyEffect>("effect");

    constexpr Qt::Key Return = Qt::Key_Return;
    constexpr Qt::Key Enter = Qt::Key_Enter;
    constexpr Qt::Key Escape = Qt::Key_Escape;
    constexpr Qt::Key Space = Qt::Key_Space;
    constexpr TKeyEffect Nothing = TKeyEffect::Nothing;
    constexpr TKeyEffect Picks = TKeyEffect::PicksItsNumber;
    constexpr TKeyEffect Draws = TKeyEffect::Draws;
    constexpr TKeyEffect Closes = TKeyEffect::ClosesItsWindow;

    // clang-format off
    //                                                       state         window    control       key       presses  effect
    QTest::newRow("Space on a number, as ever")           << ""         << "game"  << "Button13"  << Space  << true  << Picks;
    QTest::newRow("Return on a number")                   << ""         << "game"  << "Button7"   << Return << true  << Picks;
    QTest::newRow("keypad Enter on a number")             << ""         << "game"  << "Button40"  << Enter  << true  << Picks;
    QTest::newRow("Return on Losuj")                      << ""         << "game"  << "Button41"  << Return << true  << Draws;
    QTest::newRow("keypad Enter on Losuj")                << ""         << "game"  << "Button41"  << Enter  << true  << Draws;
    QTest::newRow("Return on a disabled Losuj")           << "bankrupt" << "game"  << "Button41"  << Return << false << Nothing;
    QTest::newRow("keypad Enter on a disabled Losuj")     << "bankrupt" << "game"  << "Button41"  << Enter  << false << Nothing;
    QTest::newRow("Return in a ticket box")               << ""         << "game"  << "Edit1"     << Return << false << Nothing;
    QTest::newRow("keypad Enter in the bank box")         << ""         << "game"  << "Edit9"     << Enter  << false << Nothing;
    QTest::newRow("Return on the track bar")              << ""         << "game"  << "TrackBar1" << Return << false << Nothing;
    QTest::newRow("Escape on a number")                   << ""         << "game"  << "Button7"   << Escape << false << Nothing;
    QTest::newRow("Escape on Losuj")                      << ""         << "game"  << "Button41"  << Escape << false << Nothing;
    QTest::newRow("Escape in a ticket box")               << ""         << "game"  << "Edit2"     << Escape << false << Nothing;
    QTest::newRow("Escape on the track bar")              << ""         << "game"  << "TrackBar1" << Escape << false << Nothing;
    QTest::newRow("Escape in the program's main window")  << ""         << "Form1" << "Button1"   << Escape << false << Nothing;
    QTest::newRow("Return on Prachy")                     << ""         << "Form2" << "Button1"   << Return << true  << Closes;
    QTest::newRow("keypad Enter on Prachy")               << ""         << "Form2" << "Button1"   << Enter  << true  << Closes;
    QTest::newRow("Escape in the milestone window")       << ""         << "Form2" << "Button1"   << Escape << false << Closes;
    QTest::newRow("Return on About's OK")                 << ""         << "Form3" << "Button1"   << Return << true  << Closes;
    QTest::newRow("Return on TIKMAR, which does nothing") << ""         << "Form3" << "Button2"   << Return << true  << Nothing;
    QTest::newRow("Escape in About, on KORVEN")           << ""         << "Form3" << "Button3"   << Escape << false << Closes;
    QTest::newRow("Return on Zrujnoval jste kasíno !!")   << ""         << "Form4" << "Button1"   << Return << true  << Closes;
    QTest::newRow("Escape in the casino window")          << ""         << "Form4" << "Button1"   << Escape << false << Closes;
    QTest::newRow("Return on Došli vám peníze")           << ""         << "Form5" << "Button1"   << Return << true  << Closes;
    QTest::newRow("keypad Enter on Došli vám peníze")     << ""         << "Form5" << "Button1"   << Enter  << true  << Closes;
    QTest::newRow("Escape in the bankrupt window")        << ""         << "Form5" << "Button1"   << Escape << false << Closes;
    QTest::newRow("Return on Help's OK")                  << ""         << "Form6" << "Button1"   << Return << true  << Closes;
    QTest::newRow("Escape in Help")                       << ""         << "Form6" << "Button1"   << Escape << false << Closes;
    // clang-format on
}

// Every secondary window is open, the row's window active. Escape closes a
// window by its close request, not by a click on its button. A disabled
// control cannot have the focus: the key is sent to it all the same while
// the game window's first number has the focus, which the key must not
// press either.
void TestKeys::aKeyActsOnTheFocusedControl()
{
    QFETCH(QString, state);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(Qt::Key, key);
    QFETCH(bool, presses);
    QFETCH(TKeyEffect, effect);

    Prepare(state);
    QStringList windows = SecondaryWindowNames();
    windows.removeOne(window);
    ShowWindows(windows << window);
    QWidget* target = Control(window, control);
    Focus(target->isEnabled() ? target
                              : Control(QStringLiteral("game"), QStringLiteral("Button1")));
    FScript->AppendNumbers({3, 17, 22, 40});
    TScreen expected = Screen();
    switch (effect) {
    case TKeyEffect::Nothing:
        break;
    case TKeyEffect::PicksItsNumber:
        expected.Ticket[0] = control.mid(QStringLiteral("Button").size());
        break;
    case TKeyEffect::Draws:
        expected.Drawn = ScriptedDraw;
        break;
    case TKeyEffect::ClosesItsWindow:
        expected.Open.removeOne(window);
        break;
    }
    TClickRecorder recorder;
    for (const QString& name : AllWindows)
        recorder.Watch(name, Window(name));

    QTest::keyPress(target, key, ModifiersFor(key));
    // A button a key presses shows itself pressed first, as under the mouse.
    if (const auto* button = qobject_cast<QAbstractButton*>(target))
        QCOMPARE(button->isDown(), presses);
    QTest::keyRelease(target, key, ModifiersFor(key));
    QVERIFY(QTest::qWaitFor([] { return !AnyButtonIsDown(); }));

    QCOMPARE(recorder.Clicks, presses ? QStringList{window + ' ' + control} : QStringList());
    QCOMPARE(Screen(), expected);
}

void TestKeys::aKeyHeldDownActsAsOnePress_data()
{
    QTest::addColumn<QString>("state");      // as Prepare takes it
    QTest::addColumn<QStringList>("shown");  // the windows shown in turn, the last active
    QTest::addColumn<QString>("control");    // focused in the last of them
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("repeatsIn");  // the window with the focus once the press acted

    // clang-format off
    //                                                            state       shown                          control       key                  repeats in
    QTest::newRow("Return on a number: one pick")              << ""       << QStringList{"game"}          << "Button7"  << Qt::Key_Return << "game";
    QTest::newRow("Return on Losuj with the bank empty: "
                  "the bankrupt window it opens stays")        << "bank 0" << QStringList{"game"}          << "Button41" << Qt::Key_Return << "Form5";
    QTest::newRow("Escape in About over Help: Help stays")     << ""       << QStringList{"Form6", "Form3"} << "Button1"  << Qt::Key_Escape << "Form6";
    // clang-format on
}

// The same as one press: the repeats land in the window the press has left
// the focus in, and do nothing there.
void TestKeys::aKeyHeldDownActsAsOnePress()
{
    QFETCH(QString, state);
    QFETCH(QStringList, shown);
    QFETCH(QString, control);
    QFETCH(Qt::Key, key);
    QFETCH(QString, repeatsIn);

    QList<TScreen> screens;
    for (const bool held : {false, true}) {
        NewGame();
        Prepare(state);
        ShowWindows(shown);
        Focus(Control(shown.back(), control));
        if (held)
            Hold(key, repeatsIn);
        else
            Tap(key);
        screens.append(Screen());
        HideAll();
    }
    QCOMPARE(screens[1], screens[0]);
}

// The button takes the key while it is held down: the press is called off,
// and the window stays.
void TestKeys::escapeWhileSpaceHoldsAButtonOnlyLetsItGo()
{
    ShowWindows({QStringLiteral("Form3")});
    auto* ok
        = static_cast<QPushButton*>(Control(QStringLiteral("Form3"), QStringLiteral("Button1")));
    Focus(ok);

    QTest::keyPress(ok, Qt::Key_Space);
    QVERIFY(ok->isDown());
    QTest::keyClick(ok, Qt::Key_Escape);
    QVERIFY(!ok->isDown());
    QTest::keyRelease(ok, Qt::Key_Space);

    QVERIFY(Form3->isVisible());
}

void TestKeys::escapeInAnOpenMenuClosesOnlyTheMenu()
{
    ShowWindows({QStringLiteral("Form3"), QStringLiteral("game")});
    const TScreen before = Screen();
    auto* menu = FWindow->findChild<QMenu*>(QStringLiteral("Hra1"));
    menu->popup(FWindow->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    QTest::keyClick(menu, Qt::Key_Escape);

    QVERIFY(!menu->isVisible());
    QCOMPARE(Screen(), before);
}

namespace {

// Which window had Qt's focus as a window appeared.
class TFocusAtShow : public QObject {
public:
    explicit TFocusAtShow(QWidget* watched) { watched->installEventFilter(this); }
    QWindow* FocusWindow = nullptr;
    int Shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            FocusWindow = QGuiApplication::focusWindow();
            ++Shown;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// A menu hands the focus back to its window only after the action it chose
// has run; the window the action shows appears after that, so a screen
// reader hears the focus come back first and the new window last, once.
void TestKeys::aWindowChosenFromAMenuAppearsOnceTheFocusIsBack()
{
    auto* menu = FWindow->findChild<QMenu*>(QStringLiteral("Help1"));
    TFocusAtShow about(Form3);
    menu->popup(FWindow->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);

    QVERIFY(QTest::qWaitFor([] { return Form3->isVisible(); }));
    QCOMPARE(about.Shown, 1);
    QCOMPARE(about.FocusWindow, FWindow->windowHandle());
    QVERIFY(QTest::qWaitFor([] { return Form3->isActiveWindow(); }));
}

void TestKeys::theErrorBoxKeepsItsOwnKeys_data()
{
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Escape") << Qt::Key_Escape;
}

// A keyboard player's draw that fails: each of the keys dismisses the box,
// once, and nothing else comes of it.
void TestKeys::theErrorBoxKeepsItsOwnKeys()
{
    QFETCH(Qt::Key, key);

    Focus(DrawButton());
    const TScreen before = Screen();
    const TErrorBoxKeys boxKeys(key);
    FScript->Append({TRaisingScriptedGenerator::RaiseError});

    Tap(Qt::Key_Return);

    QCOMPARE(boxKeys.Shown, 1);
    QCOMPARE(boxKeys.LeftOpen, 0);
    QCOMPARE(Screen(), before);
    QCOMPARE(FScript->Remaining(), std::size_t(0));
}

TIKMAR_TEST_MAIN(TestKeys)
#include "tst_keys.moc"
