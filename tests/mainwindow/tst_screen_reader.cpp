// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told as the game is played, as Qt sends it to
// assistive technologies: every action answered in one sentence, told at
// once where the focus stays, or with the control that takes the focus, and
// every control saying its own afterwards. With Qt 6.8 and later an answer
// is Qt's announcement; before, the window's notice or the control's
// description. One table holds for both.

#include "AnnouncerProbe.h"
#include "GameWindows.h"
#include "ScriptedGenerator.h"
#include "TestMain.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "Notice.h"
#endif

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>
#include <vector>

namespace {

// One answer as a screen reader is told it: the sentence, the control with
// the focus as it is heard, and how urgent it is (Qt 6.8 and later; a notice
// or a description has no urgency).
struct TAnswer {
    QString Sentence;
    QString With;
    QString Urgency;
};

// What Qt's bridge does when an assistive technology starts or ends: Qt
// then sends what it has to tell (and it is told through the listener
// below, which stands in for the bridge).
void SetAssistiveTechnology(bool on)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

QString NameOf(const QObject* object)
{
    if (!object)
        return QStringLiteral("nothing");
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (widget && !widget->isWindow())
        return QStringLiteral("%1 of %2").arg(object->objectName(), widget->window()->objectName());
    return object->objectName();
}

// Listens to what Qt sends to assistive technologies, in place of the
// platform's bridge: announcements (Qt 6.8 and later), made from the
// control with the focus; before 6.8, a window's notice appearing, which is
// heard where the focus is, and the description the announcer puts on the
// control that carries an answer, heard with it.
class TAssistiveListener {
public:
    TAssistiveListener()
    {
        Current = this;
        FPrevious = QAccessible::installUpdateHandler(&TAssistiveListener::Handle);
    }
    ~TAssistiveListener()
    {
        QAccessible::installUpdateHandler(FPrevious);
        Current = nullptr;
    }
    TAssistiveListener(const TAssistiveListener&) = delete;
    TAssistiveListener& operator=(const TAssistiveListener&) = delete;

    // The answers since the action started, the carried one included.
    QList<TAnswer> Answers() const
    {
        QList<TAnswer> answers = FAnswers;
        QWidget* carrier = TAnnouncerProbe::Carrier(*Application->Announcer());
        if (carrier)
            answers << TAnswer{carrier->accessibleDescription(), NameOf(carrier), QString()};
        return answers;
    }
    void Clear() { FAnswers.clear(); }

private:
    static void Handle(QAccessibleEvent* event)
    {
        if (Current)
            Current->Heard(event);
    }

    void Heard(QAccessibleEvent* event)
    {
        QObject* source = event->object();
        qDebug() << "HEARD" << event->type() << source;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::ObjectShow && qobject_cast<TNotice*>(source)) {
            FAnswers << TAnswer{static_cast<TNotice*>(source)->Sentence(),
                                NameOf(QApplication::focusWidget()), QString()};
        }
#else
        // Qt 6.8's bridge sends a changed description with its text, and a
        // screen reader says it of the control with the focus.
        if (event->type() == QAccessible::DescriptionChanged && source
            && source == QApplication::focusWidget()) {
            FAnswers << TAnswer{static_cast<QWidget*>(source)->accessibleDescription(),
                                NameOf(source), QStringLiteral("polite")};
        }
        if (event->type() == QAccessible::Announcement) {
            const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
            const bool polite
                = announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite;
            FAnswers << TAnswer{announcement->message(), NameOf(source),
                                polite ? QStringLiteral("polite") : QStringLiteral("assertive")};
        }
#endif
    }

    static inline TAssistiveListener* Current = nullptr;
    QAccessible::UpdateHandler FPrevious = nullptr;
    QList<TAnswer> FAnswers;
};

}  // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyActionIsAnsweredOnceAfterWhatItHasRead_data();
    void everyActionIsAnsweredOnceAfterWhatItHasRead();
    void theSameSentenceTwiceIsSaidTwice();
    void nothingIsSaidWhileNoAssistiveTechnologyListens();
    void aMinimizedWindowKeepsItsName();

private:
    QWidget* Control(const QString& name) const;
    QPushButton* NumberButton(int number) const
    {
        return static_cast<QPushButton*>(Control(QStringLiteral("Button%1").arg(number)));
    }
    QPushButton* DrawButton() const
    {
        return static_cast<QPushButton*>(Control(QStringLiteral("Button41")));
    }
    QSlider* TrackBar() const
    {
        return static_cast<QSlider*>(Control(QStringLiteral("TrackBar1")));
    }
    // Presses a button with the space bar, as a keyboard player does: the
    // focus stays where it is.
    void Press(QPushButton* button);
    void Pick(const QList<int>& numbers);
    void Draw(const std::vector<std::int32_t>& numbers);
    // Brings the game to a state named in the table, windows closed again.
    void Prepare(const QString& state);
    // Brings the bank to `bank` with the ticket 40, 40, 40, 40: wins of 300
    // until it holds as much or more, then losing draws of 20.
    void PlayToBank(std::int32_t bank);
    // Does an action named in the table; Return and the keypad's Enter
    // press as Space does ("return", "draw N N N N with return").
    void Act(const QString& action);
    // "space", "return" or "enter" on the focused button; it has been
    // clicked when this returns.
    void PressFocused(const QString& key);
    // Gives a control the focus, its window activated.
    void Focus(const QString& name);
    // Waits until the answers have come and the focus has landed.
    QList<TAnswer> AnswersTo(int expected);

    TScriptedGenerator* FScript = nullptr;  // owned by FWindow
    std::unique_ptr<TForm1> FWindow;
    std::unique_ptr<TAssistiveListener> FListener;
};

void TestScreenReader::initTestCase()
{
    CreateGameWindows();
    SetAssistiveTechnology(true);
}

void TestScreenReader::init()
{
    auto script = std::make_unique<TScriptedGenerator>();
    FScript = script.get();
    FWindow = std::make_unique<TForm1>(std::move(script));
    FWindow->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    NumberButton(1)->setFocus();
    FListener = std::make_unique<TAssistiveListener>();
}

void TestScreenReader::cleanup()
{
    FListener.reset();
    FWindow.reset();
    for (TForm* form : SecondaryForms())
        form->SetVisible(false);
    SetAssistiveTechnology(true);
}

QWidget* TestScreenReader::Control(const QString& name) const
{
    // "Button1" of the test's main window, or "Button1 of TForm2".
    const QStringList parts = name.split(QStringLiteral(" of "));
    const int form = parts.size() > 1 ? parts[1].back().digitValue() : 1;
    const QWidget* window = form == 1 ? static_cast<QWidget*>(FWindow.get()) : GameForm(form);
    auto* control = window->findChild<QWidget*>(parts[0]);
    Q_ASSERT(control);
    return control;
}

void TestScreenReader::Press(QPushButton* button)
{
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

void TestScreenReader::Pick(const QList<int>& numbers)
{
    for (const int number : numbers)
        Press(NumberButton(number));
}

void TestScreenReader::Draw(const std::vector<std::int32_t>& numbers)
{
    FScript->AppendNumbers(numbers);
    Press(DrawButton());
}

void TestScreenReader::PlayToBank(std::int32_t bank)
{
    Pick({40, 40, 40, 40});
    while (FWindow->Game().Money() < bank) {
        Draw({40, 1, 2, 3});
        for (TForm* form : SecondaryForms())
            form->SetVisible(false);
    }
    while (FWindow->Game().Money() > bank)
        Draw({1, 2, 3, 4});
}

void TestScreenReader::Prepare(const QString& state)
{
    for (const QString& step : state.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (step.startsWith(QStringLiteral("picked "))) {
            for (const QString& number : step.mid(7).split(QLatin1Char(' ')))
                Pick({number.toInt()});
        } else if (step == QStringLiteral("bank box says 9999")) {
            static_cast<QLineEdit*>(Control(QStringLiteral("Edit9")))
                ->setText(QStringLiteral("9999"));
        } else if (step.startsWith(QStringLiteral("bank "))) {
            PlayToBank(step.mid(5).toInt());
        } else if (step == QStringLiteral("milestone window open")) {
            GameForm(2)->SetVisible(true);
        } else if (step == QStringLiteral("new game from the track bar")) {
            Focus(QStringLiteral("TrackBar1"));
            Act(QStringLiteral("menu Nova"));
        } else {
            QFAIL(qPrintable(QStringLiteral("no such state: ") + step));
        }
    }
}

void TestScreenReader::Act(const QString& action)
{
    const QStringList words = action.split(QLatin1Char(' '));
    const QString& verb = words[0];
    if (verb == QStringLiteral("draw")) {
        // "draw N N N N", by Space, or "draw N N N N with return".
        const qsizetype with = words.indexOf(QStringLiteral("with"));
        std::vector<std::int32_t> numbers;
        for (const QString& number : words.mid(1, with < 0 ? -1 : with - 1))
            numbers.push_back(number.toInt());
        FScript->AppendNumbers(numbers);
        PressFocused(with < 0 ? QStringLiteral("space") : words[with + 1]);
    } else if (verb == QStringLiteral("space") || verb == QStringLiteral("return")
               || verb == QStringLiteral("enter")) {
        PressFocused(verb);
    } else if (verb == QStringLiteral("click")) {
        QTest::mouseClick(Control(words.mid(1).join(QLatin1Char(' '))), Qt::LeftButton);
    } else if (verb == QStringLiteral("key")) {
        QTest::keyClick(QApplication::focusWidget(),
                        words[1] == QStringLiteral("Left") ? Qt::Key_Left : Qt::Key_Right);
    } else if (verb == QStringLiteral("menu")) {
        // "Hra" open, the item chosen with Return: the menu closes and hands
        // the focus back before its item acts.
        auto* menu = FWindow->findChild<QMenu*>(QStringLiteral("Hra1"));
        menu->popup(FWindow->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(FWindow->findChild<QAction*>(words[1] + QLatin1Char('1')));
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such action: ") + action));
    }
}

void TestScreenReader::PressFocused(const QString& key)
{
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QVERIFY(button);
    const QSignalSpy clicks(button, &QPushButton::clicked);
    if (key == QStringLiteral("space"))
        QTest::keyClick(button, Qt::Key_Space);
    else if (key == QStringLiteral("return"))
        QTest::keyClick(button, Qt::Key_Return);
    else if (key == QStringLiteral("enter"))
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    else
        QFAIL(qPrintable(QStringLiteral("no such key: ") + key));
    // Return and Enter show the button pressed for a moment before it clicks.
    static_cast<void>(QTest::qWaitFor([&] { return clicks.count() == 1; }));
    QCOMPARE(clicks.count(), 1);
}

void TestScreenReader::Focus(const QString& name)
{
    QWidget* control = Control(name);
    control->window()->activateWindow();
    control->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }));
}

QList<TAnswer> TestScreenReader::AnswersTo(int expected)
{
    // An answer that goes with a window that appears waits for the focus to
    // land in it, which comes through the window system a moment later (or
    // goes out when the announcer stops waiting); then what is still queued
    // is handled, so that an answer too many is heard too.
    (void)QTest::qWaitFor(
        [&] {
            return FListener->Answers().size() >= expected
                && !TAnnouncerProbe::Waiting(*Application->Announcer());
        },
        2000);
    QCoreApplication::processEvents();
    return FListener->Answers();
}

void TestScreenReader::everyActionIsAnsweredOnceAfterWhatItHasRead_data()
{
    QTest::addColumn<QString>("state");    // the game before, ", " between steps
    QTest::addColumn<QString>("focus");    // the control with the focus before
    QTest::addColumn<QString>("action");   // space, draw N N N N, click X, key Left, menu Nova
    QTest::addColumn<QString>("answer");   // empty: none, the window it shows says it
    QTest::addColumn<QString>("with");     // the control with the focus as it is heard
    QTest::addColumn<QString>("control");  // a control whose own description is checked...
    QTest::addColumn<QString>("says");     // ...once the focus has moved on from the answer

    // clang-format off
    //                   state                  focus          action
    //                   answer
    //                   with                   control        says
    QTest::newRow("the first pick")
        << "" << "Button7" << "space"
        << "Políčko 1: 7. Další políčko 2."
        << "Button7 of TForm1" << "TrackBar1" << "Políčko 2: prázdné.";
    QTest::newRow("the fourth pick")
        << "picked 7 13 22" << "Button40" << "space"
        << "Políčko 4: 40. Další políčko 1."
        << "Button40 of TForm1" << "TrackBar1" << "Políčko 1: 7.";
    QTest::newRow("the first pick, by Return")
        << "" << "Button7" << "return"
        << "Políčko 1: 7. Další políčko 2."
        << "Button7 of TForm1" << "TrackBar1" << "Políčko 2: prázdné.";
    QTest::newRow("the fifth, overwriting")
        << "picked 7 13 22 40" << "Button5" << "space"
        << "Políčko 1: 5. Další políčko 2."
        << "Button5 of TForm1" << "TrackBar1" << "Políčko 2: 13.";
    QTest::newRow("a click that moves the focus: at once")
        << "" << "Button1" << "click Button7"
        << "Políčko 1: 7. Další políčko 2."
        << "Button7 of TForm1" << "Button7" << "";
    QTest::newRow("a click where the focus is")
        << "" << "Button8" << "click Button8"
        << "Políčko 1: 8. Další políčko 2."
        << "Button8 of TForm1" << "Button8" << "";
    QTest::newRow("a draw without a hit")
        << "" << "Button41" << "draw 3 17 22 40"
        << "Taženo 3, 17, 22 a 40. Žádný zásah. Banka 80."
        << "Button41 of TForm1" << "Button41" << "";
    QTest::newRow("a draw with hits, whatever the bank box says")
        << "picked 17 40, bank box says 9999" << "Button41" << "draw 3 17 22 40"
        << "Taženo 3, 17, 22 a 40. 2 zásahy, výhra 160. Banka 240."
        << "Button41 of TForm1" << "Edit9" << "";
    QTest::newRow("one number four times")
        << "picked 9 9 9 9" << "Button41" << "draw 9 1 2 3"
        << "Taženo 9, 1, 2 a 3. 4 zásahy, výhra 320. Banka 400."
        << "Button41 of TForm1" << "Button41" << "";
    QTest::newRow("a milestone: after its window and its button")
        << "bank 720" << "Button41" << "draw 40 1 2 3"
        << "Taženo 40, 1, 2 a 3. 4 zásahy, výhra 320. Banka 1020. Banka přesáhla 1000."
        << "Button1 of TForm2" << "Button1 of TForm2" << "";
    QTest::newRow("a milestone by the keypad's Enter: the same")
        << "bank 720" << "Button41" << "draw 40 1 2 3 with enter"
        << "Taženo 40, 1, 2 a 3. 4 zásahy, výhra 320. Banka 1020. Banka přesáhla 1000."
        << "Button1 of TForm2" << "Button1 of TForm2" << "";
    QTest::newRow("a milestone with its window still open: at once")
        << "bank 1720, milestone window open" << "Button41" << "draw 40 1 2 3"
        << "Taženo 40, 1, 2 a 3. 4 zásahy, výhra 320. Banka 2020. Banka přesáhla 2000."
        << "Button41 of TForm1" << "Button41" << "";
    QTest::newRow("bankruptcy: its window says it")
        << "bank 0" << "Button41" << "space"
        << ""
        << "" << "Button1 of TForm5" << "";
    QTest::newRow("bankruptcy by Return: the same")
        << "bank 0" << "Button41" << "return"
        << ""
        << "" << "Button1 of TForm5" << "";
    QTest::newRow("the casino's closing: its window says the end")
        << "bank 9720" << "Button41" << "draw 40 1 2 3"
        << "Taženo 40, 1, 2 a 3. 4 zásahy, výhra 320. Banka 10020. Banka přesáhla 10000."
        << "Button1 of TForm4" << "Button1 of TForm4" << "";
    QTest::newRow("a new game, from the menu")
        << "" << "TrackBar1" << "menu Nova"
        << "Nová hra. Banka 100."
        << "TrackBar1 of TForm1" << "TrackBar1" << "Políčko 1: prázdné.";
    QTest::newRow("a move of the track bar after an answer it carried")
        << "picked 7, new game from the track bar" << "TrackBar1" << "key Left"
        << "Políčko 1: 7."
        << "TrackBar1 of TForm1" << "TrackBar1" << "Políčko 1: 7.";
    QTest::newRow("a move to a slot that holds what the one before held")
        << "" << "TrackBar1" << "key Right"
        << "Políčko 2: prázdné."
        << "TrackBar1 of TForm1" << "TrackBar1" << "Políčko 2: prázdné.";
    // clang-format on
}

void TestScreenReader::everyActionIsAnsweredOnceAfterWhatItHasRead()
{
    QFETCH(QString, state);
    QFETCH(QString, focus);
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(QString, with);
    QFETCH(QString, control);
    QFETCH(QString, says);

    Prepare(state);
    Focus(focus);
    FListener->Clear();
    Act(action);

    const QList<TAnswer> answers = AnswersTo(answer.isEmpty() ? 0 : 1);
    if (answer.isEmpty()) {
        QCOMPARE(answers.size(), 0);
    } else {
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].Sentence, answer);
        QCOMPARE(answers[0].With, with);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(answers[0].Urgency, QStringLiteral("polite"));
#endif
    }

    // The focus moves on, and every control says its own again.
    Control(QStringLiteral("Edit9") == control ? QStringLiteral("Edit8") : QStringLiteral("Edit9"))
        ->setFocus();
    for (TForm* form : SecondaryForms())
        form->SetVisible(false);
    // (A description held while the control had the focus becomes its own
    // once the move of the focus has been told.)
    static_cast<void>(
        QTest::qWaitFor([&] { return Control(control)->accessibleDescription() == says; }));
    QCOMPARE(Control(control)->accessibleDescription(), says);
}

void TestScreenReader::theSameSentenceTwiceIsSaidTwice()
{
    Pick({7});
    TrackBar()->setValue(0);
    Pick({7});
    const QList<TAnswer> answers = FListener->Answers();
    QCOMPARE(answers.size(), 2);
    for (const TAnswer& heard : answers)
        QCOMPARE(heard.Sentence, QStringLiteral("Políčko 1: 7. Další políčko 2."));
}

void TestScreenReader::nothingIsSaidWhileNoAssistiveTechnologyListens()
{
    SetAssistiveTechnology(false);
    Pick({7});
    Draw({1, 2, 3, 4});
    QCOMPARE(FListener->Answers().size(), 0);
    SetAssistiveTechnology(true);
    Pick({8});
    QCOMPARE(FListener->Answers().size(), 1);
}

void TestScreenReader::aMinimizedWindowKeepsItsName()
{
    FWindow->showMinimized();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(FWindow.get());
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tikmar"));
    GameForm(3)->showMinimized();
    QCOMPARE(QAccessible::queryAccessibleInterface(GameForm(3))->text(QAccessible::Name),
             QStringLiteral("About"));
}

TIKMAR_TEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
