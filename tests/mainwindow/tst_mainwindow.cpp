// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBoxWatcher.h"
#include "FailingAllocation.h"
#include "GameWindows.h"
#include "RaisingScriptedGenerator.h"
#include "SliderParts.h"
#include "StoredLayout.h"
#include "TestMain.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>
#include <new>
#include <vector>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Records, in order, the effects of a draw a player can see: windows
// appearing and the draw button changing state (with its caption then).
class TEffectRecorder : public QObject {
public:
    QStringList Effects;

    void Watch(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            Effects << watched->objectName() + QStringLiteral(" shown");
        if (event->type() == QEvent::EnabledChange) {
            const auto* button = static_cast<QPushButton*>(watched);
            Effects << QStringLiteral("%1 %2 \"%3\"")
                           .arg(button->objectName(),
                                button->isEnabled() ? QStringLiteral("enabled")
                                                    : QStringLiteral("disabled"),
                                button->text());
        }
        return false;
    }
};

// Where a player aims: the groove beside the thumb, or the thumb itself.
QPoint GrooveCenter(const QSlider* slider)
{
    return SliderPart(slider, QStyle::SC_SliderGroove, slider->value()).center();
}

QPoint HandleCenter(const QSlider* slider)
{
    return SliderPart(slider, QStyle::SC_SliderHandle, slider->value()).center();
}

// The widget the main window builds each kind of control of its layout with.
QString WidgetClass(const QString& kind)
{
    static const QHash<QString, QString> Classes{
        {QStringLiteral("button"), QStringLiteral("QPushButton")},
        {QStringLiteral("edit"), QStringLiteral("QLineEdit")},
        {QStringLiteral("slider"), QStringLiteral("QSlider")}};
    return Classes.value(kind, QStringLiteral("no widget for ") + kind);
}

class TFailingForm : public TForm {
public:
    TFailingForm() : TForm(TBorderStyle::bsDialog)
    {
        throw Exception(QStringLiteral("Okno nelze vytvořit"));
    }
};

// Built completely, but the memory runs out as the application takes it.
class TUnregisterableForm : public TForm {
public:
    static inline bool Exists = false;

    TUnregisterableForm() : TForm(TBorderStyle::bsDialog)
    {
        Exists = true;
        FailNextAllocation();
    }
    ~TUnregisterableForm() override { Exists = false; }
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlIsWhereTheLayoutPutsIt_data();
    void everyControlIsWhereTheLayoutPutsIt();
    void theClientAreaHoldsTheLayoutsControlsAndNoOthers();
    void theMenuHoldsTheGameAndHelpCommands();
    void startUpShowsOnlyTheMainWindowWithAnEmptyTicket();
    void picksFillTheSlotsInTurnAndWrap_data();
    void picksFillTheSlotsInTurnAndWrap();
    void movingTheTrackBarSelectsTheSlot_data();
    void movingTheTrackBarSelectsTheSlot();
    void theSlotFollowsTheTrackBarWhenTheThumbStays_data();
    void theSlotFollowsTheTrackBarWhenTheThumbStays();
    void controlsStayInsideTheClientAreaHoweverSmallTheWindow();
    void typingIntoTheEditBoxesChangesNothing();
    void theRefreshShowsTheTicketAndItsSlot_data();
    void theRefreshShowsTheTicketAndItsSlot();
    void aWholeGameThroughMilestonesToTheCasinoClosing();
    void aGameToBankruptcyAndANewGame();
    void visibleEffectsComeInTheFixedOrder_data();
    void visibleEffectsComeInTheFixedOrder();
    void anExceptionInAHandlerShowsOneErrorBoxAndPlayGoesOn_data();
    void anExceptionInAHandlerShowsOneErrorBoxAndPlayGoesOn();
    void anAbortInAHandlerShowsNothing();
    void theErrorBoxStandsOverTheActiveWindowAndHandsItBack_data();
    void theErrorBoxStandsOverTheActiveWindowAndHandsItBack();
    void theMenuOpensTheAboutAndHelpWindows();
    void theTitleIsTakenFromTheExecutableName_data();
    void theTitleIsTakenFromTheExecutableName();
    void aWindowThatFailsToBuildLeavesItsReferenceEmpty();
    void aWindowThatCannotBeRegisteredIsDestroyed();
    void closingTheMainWindowEndsTheApplication();
    void aMainWindowDeletedLaterGoesWithoutBeingTouchedAgain();

private:
    QPushButton* NumberButton(int number) const;
    QPushButton* DrawButton() const { return Button(QStringLiteral("Button41")); }
    QPushButton* Button(const QString& name) const;
    QLineEdit* Edit(int index) const;
    QSlider* TrackBar() const;
    // Puts the thumb elsewhere without telling the window, as only a test
    // can: whatever then runs the track bar's handler or the refresh shows.
    void PartThumbFromSlot(int position);
    QStringList TicketTexts() const;
    QStringList DrawnTexts() const;
    void Pick(const QList<int>& numbers);
    // A click on "Losuj" with the numbers it is to draw, repeats included.
    void Draw(const std::vector<std::int32_t>& numbers);
    // A click on "Losuj" whose draw raises one of the toolkit's exceptions.
    void DrawRaising(std::int32_t sentinel);

    TRaisingScriptedGenerator* FScript = nullptr;  // owned by FWindow
    std::unique_ptr<TForm1> FWindow;
};

void TestMainWindow::initTestCase()
{
    // The shell's start-up: the first window created is the main window.
    CreateGameWindows();
    QCOMPARE(Application->MainForm(), Form1);
}

void TestMainWindow::init()
{
    // Each test plays on a fresh window whose draws come from its script.
    auto script = std::make_unique<TRaisingScriptedGenerator>();
    FScript = script.get();
    FWindow = std::make_unique<TForm1>(std::move(script));
    FWindow->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void TestMainWindow::cleanup()
{
    FWindow.reset();
    for (TForm* form : SecondaryForms())
        form->SetVisible(false);
}

QPushButton* TestMainWindow::Button(const QString& name) const
{
    auto* button = FWindow->findChild<QPushButton*>(name);
    Q_ASSERT(button);
    return button;
}

QPushButton* TestMainWindow::NumberButton(int number) const
{
    return Button(QStringLiteral("Button%1").arg(number));
}

QLineEdit* TestMainWindow::Edit(int index) const
{
    auto* edit = FWindow->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(index));
    Q_ASSERT(edit);
    return edit;
}

QSlider* TestMainWindow::TrackBar() const
{
    return FWindow->findChild<QSlider*>(QStringLiteral("TrackBar1"));
}

QStringList TestMainWindow::TicketTexts() const
{
    return {Edit(1)->text(), Edit(2)->text(), Edit(3)->text(), Edit(4)->text()};
}

QStringList TestMainWindow::DrawnTexts() const
{
    return {Edit(5)->text(), Edit(6)->text(), Edit(7)->text(), Edit(8)->text(), Edit(9)->text()};
}

void TestMainWindow::PartThumbFromSlot(int position)
{
    const QSignalBlocker blocker(TrackBar());
    TrackBar()->setValue(position);
}

void TestMainWindow::Pick(const QList<int>& numbers)
{
    for (int number : numbers)
        QTest::mouseClick(NumberButton(number), Qt::LeftButton);
}

void TestMainWindow::Draw(const std::vector<std::int32_t>& numbers)
{
    FScript->AppendNumbers(numbers);
    QTest::mouseClick(DrawButton(), Qt::LeftButton);
}

void TestMainWindow::DrawRaising(std::int32_t sentinel)
{
    FScript->Append({sentinel});
    QTest::mouseClick(DrawButton(), Qt::LeftButton);
}

void TestMainWindow::everyControlIsWhereTheLayoutPutsIt_data()
{
    // Each row is named after its control.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tabOrder");
    QTest::addColumn<bool>("visible");

    for (const TStoredControl& control : StoredWindow(QStringLiteral("Form1")).Controls) {
        QTest::newRow(qPrintable(control.Name)) << control.Kind << control.Rect << control.Caption
                                                << control.TabOrder << control.Visible;
    }
}

void TestMainWindow::everyControlIsWhereTheLayoutPutsIt()
{
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, tabOrder);
    QFETCH(bool, visible);

    QWidget* client = FWindow->centralWidget();
    auto* control = client->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(control, qPrintable(name + " missing"));
    QCOMPARE(control->metaObject()->className(), WidgetClass(kind));
    // At the desktop's text size (the suite runs again at others).
    QCOMPARE(control->geometry(), TStoredLayout::Scaled(geometry, FWindow->TextSize()));
    // Every control lies inside the client area, below the menu bar.
    QVERIFY(client->rect().contains(control->geometry()));
    QVERIFY(client->y() >= FWindow->menuBar()->geometry().bottom());

    QList<QWidget*> tabChain;
    for (QWidget* w = FWindow->nextInFocusChain(); w != FWindow.get(); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            tabChain.append(w);
    QCOMPARE(tabChain.indexOf(control), tabOrder);
    // Only the refresh routine's button is never shown.
    QCOMPARE(control->isVisible(), visible);

    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(edit->text(), text);
        QVERIFY(!edit->isReadOnly());
    } else {
        auto* trackBar = qobject_cast<QSlider*>(control);
        QCOMPARE(trackBar->orientation(), Qt::Horizontal);
        QCOMPARE(trackBar->minimum(), 0);
        QCOMPARE(trackBar->maximum(), 3);
        QCOMPARE(trackBar->value(), 0);
        QCOMPARE(trackBar->tickInterval(), 1);
        QCOMPARE(trackBar->tickPosition(), QSlider::TicksBelow);
    }
}

void TestMainWindow::theClientAreaHoldsTheLayoutsControlsAndNoOthers()
{
    QStringList children;
    for (const QWidget* child :
         FWindow->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        children.append(child->objectName());
    // In their declaration order.
    QCOMPARE(children, StoredWindow(QStringLiteral("Form1")).ControlNames());
}

void TestMainWindow::theMenuHoldsTheGameAndHelpCommands()
{
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Tikmar"));
    QStringList menus;
    for (QAction* menu : FWindow->menuBar()->actions()) {
        QStringList items;
        for (QAction* item : menu->menu()->actions()) {
            items << item->objectName() + QLatin1Char('=') + item->text();
            QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
        }
        menus << menu->menu()->objectName() + QLatin1Char('=') + menu->text() + QLatin1Char(':')
                + items.join(QLatin1Char(','));
    }
    QCOMPARE(FWindow->menuBar()->objectName(), QStringLiteral("MainMenu1"));
    QCOMPARE(menus,
             (QStringList{QStringLiteral("Hra1=Hra:Nova1=Nova,Konec1=Konec"),
                          QStringLiteral("Help1=Help:Abot1=Abot,Help2=Help")}));
}

void TestMainWindow::startUpShowsOnlyTheMainWindowWithAnEmptyTicket()
{
    Form1->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    const auto edit = [](int index) {
        return Form1->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(index))->text();
    };
    QCOMPARE((QStringList{edit(1), edit(2), edit(3), edit(4)}), (QStringList{"0", "0", "0", "0"}));
    QCOMPARE((QStringList{edit(5), edit(6), edit(7), edit(8), edit(9)}),
             (QStringList{"", "", "", "", ""}));
    QCOMPARE(Form1->findChild<QSlider*>(QStringLiteral("TrackBar1"))->value(), 0);
    auto* drawButton = Form1->findChild<QPushButton*>(QStringLiteral("Button41"));
    QCOMPARE(drawButton->text(), QStringLiteral("Losuj"));
    QVERIFY(drawButton->isEnabled());
    QCOMPARE(Form1->focusWidget(), Form1->findChild<QPushButton*>(QStringLiteral("Button1")));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tikmar"));
    for (TForm* form : SecondaryForms())
        QVERIFY2(!form->Visible(), qPrintable(form->objectName()));
    QCOMPARE(Form1->Game().Money(), StartMoney);
    Form1->SetVisible(false);
}

void TestMainWindow::picksFillTheSlotsInTurnAndWrap_data()
{
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QStringList>("ticket");
    QTest::addColumn<int>("trackBar");

    // clang-format off
    //                                                          picks                           ticket                                 track bar
    QTest::newRow("one pick")                                << QList<int>{9}                << QStringList{"9", "0", "0", "0"}     << 1;
    QTest::newRow("four picks come back to the first slot")  << QList<int>{7, 12, 33, 40}    << QStringList{"7", "12", "33", "40"}  << 0;
    QTest::newRow("a fifth pick replaces the first slot")    << QList<int>{7, 12, 33, 40, 5} << QStringList{"5", "12", "33", "40"}  << 1;
    QTest::newRow("the same number in every slot")           << QList<int>{1, 1, 1, 1, 1, 1} << QStringList{"1", "1", "1", "1"}     << 2;
    // clang-format on
}

void TestMainWindow::picksFillTheSlotsInTurnAndWrap()
{
    QFETCH(QList<int>, picks);
    QFETCH(QStringList, ticket);
    QFETCH(int, trackBar);

    Pick(picks);
    QCOMPARE(TicketTexts(), ticket);
    QCOMPARE(TrackBar()->value(), trackBar);
    QCOMPARE(FWindow->Game().SlotPos(), trackBar);
}

enum class TTrackBarMove { Keys, MouseBeside, MouseDrag, Accessibility };
Q_DECLARE_METATYPE(TTrackBarMove)

void TestMainWindow::movingTheTrackBarSelectsTheSlot_data()
{
    QTest::addColumn<TTrackBarMove>("move");
    QTest::addColumn<int>("slot");

    // clang-format off
    //                                                   move                            slot
    QTest::newRow("arrow keys")                       << TTrackBarMove::Keys          << 2;
    QTest::newRow("mouse click beside the thumb")     << TTrackBarMove::MouseBeside   << 1;
    QTest::newRow("mouse drag to the third position") << TTrackBarMove::MouseDrag     << 2;
    QTest::newRow("accessibility value")              << TTrackBarMove::Accessibility << 2;
    // clang-format on
}

void TestMainWindow::movingTheTrackBarSelectsTheSlot()
{
    QFETCH(TTrackBarMove, move);
    QFETCH(int, slot);

    QSlider* trackBar = TrackBar();
    switch (move) {
    case TTrackBarMove::Keys:
        trackBar->setFocus();
        QTest::keyClick(trackBar, Qt::Key_Right);
        QTest::keyClick(trackBar, Qt::Key_Right);
        break;
    case TTrackBarMove::MouseBeside:
        QTest::mouseClick(trackBar, Qt::LeftButton, {},
                          QPoint(trackBar->width() - 4, GrooveCenter(trackBar).y()));
        break;
    case TTrackBarMove::MouseDrag: {
        const int y = GrooveCenter(trackBar).y();
        const QPoint thumb = HandleCenter(trackBar);
        const QPoint target(trackBar->width() * 2 / 3, y);
        QTest::mousePress(trackBar, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(trackBar, QPoint(trackBar->width() / 3, y));
        QTest::mouseMove(trackBar, target);
        QTest::mouseRelease(trackBar, Qt::LeftButton, {}, target);
        break;
    }
    case TTrackBarMove::Accessibility: {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(trackBar);
        QVERIFY(accessible && accessible->valueInterface());
        // A screen reader sets the value in the slider's own numbers, which
        // count from one before Qt 6.8 and from zero after.
        QAccessibleValueInterface* value = accessible->valueInterface();
        value->setCurrentValue(value->minimumValue().toInt() + slot);
        break;
    }
    }
    QCOMPARE(trackBar->value(), slot);
    QCOMPARE(FWindow->Game().SlotPos(), slot);

    // The next pick lands in the chosen slot and moves the thumb on.
    Pick({25});
    QCOMPARE(Edit(slot + 1)->text(), QStringLiteral("25"));
    QCOMPARE(trackBar->value(), (slot + 1) % TicketSize);
}

void TestMainWindow::theSlotFollowsTheTrackBarWhenTheThumbStays_data()
{
    QTest::addColumn<int>("thumb");
    QTest::addColumn<int>("slot");  // the model's slot, apart from the thumb
    QTest::addColumn<int>("key");   // 0: the thumb grabbed and let go where it is

    // clang-format off
    //                                               thumb   slot   key
    QTest::newRow("Left at the first position")   << 0    << 2   << int(Qt::Key_Left);
    QTest::newRow("Home at the first position")   << 0    << 3   << int(Qt::Key_Home);
    QTest::newRow("Right at the last position")   << 3    << 1   << int(Qt::Key_Right);
    QTest::newRow("End at the last position")     << 3    << 0   << int(Qt::Key_End);
    QTest::newRow("the thumb grabbed and let go") << 1    << 3   << 0;
    // clang-format on
}

// The player's move selects the slot under the thumb even when the thumb
// cannot go further or is put back where it was.
void TestMainWindow::theSlotFollowsTheTrackBarWhenTheThumbStays()
{
    QFETCH(int, thumb);
    QFETCH(int, slot);
    QFETCH(int, key);

    for (int pick = 0; pick < slot; ++pick)
        Pick({1});
    QCOMPARE(FWindow->Game().SlotPos(), slot);
    PartThumbFromSlot(thumb);

    QSlider* trackBar = TrackBar();
    if (key != 0) {
        trackBar->setFocus();
        QTest::keyClick(trackBar, static_cast<Qt::Key>(key));
    } else {
        QTest::mousePress(trackBar, Qt::LeftButton, {}, HandleCenter(trackBar));
        QTest::mouseRelease(trackBar, Qt::LeftButton, {}, HandleCenter(trackBar));
    }
    QCOMPARE(trackBar->value(), thumb);
    QCOMPARE(FWindow->Game().SlotPos(), thumb);
}

void TestMainWindow::controlsStayInsideTheClientAreaHoweverSmallTheWindow()
{
    // The first resize of a window just shown may still bring its stored
    // outer size; the player drags the frame as small as it goes after that.
    FWindow->resize(FWindow->width() - 1, FWindow->height() - 1);
    const QSize before = FWindow->size();
    FWindow->resize(1, 1);
    QVERIFY2(FWindow->width() < before.width() && FWindow->height() < before.height(),
             "the window did not shrink");

    QWidget* client = FWindow->centralWidget();
    QVERIFY(client->y() >= FWindow->menuBar()->geometry().bottom());
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(client->rect().contains(control->geometry()), qPrintable(control->objectName()));
}

void TestMainWindow::typingIntoTheEditBoxesChangesNothing()
{
    Pick({3});
    for (int index = 1; index <= 9; ++index)
        QTest::keyClicks(Edit(index), QStringLiteral("17"));
    QCOMPARE(FWindow->Game().Ticket(0), 3);
    QCOMPARE(FWindow->Game().Ticket(1), 0);
    QCOMPARE(FWindow->Game().Money(), StartMoney);

    // 17 typed into the ticket is not played: drawing it wins nothing.
    Draw({17, 1, 2, 4});
    QCOMPARE(TicketTexts(), (QStringList{"3", "0", "0", "0"}));
    QCOMPARE(DrawnTexts(), (QStringList{"17", "1", "2", "4", "80"}));
}

void TestMainWindow::theRefreshShowsTheTicketAndItsSlot_data()
{
    QTest::addColumn<bool>("byDraw");  // else by the hidden refresh button

    QTest::newRow("a draw, before anything else") << true;
    QTest::newRow("the hidden Fresch button") << false;
}

void TestMainWindow::theRefreshShowsTheTicketAndItsSlot()
{
    QFETCH(bool, byDraw);

    Pick({8, 9});
    Edit(1)->setText(QStringLiteral("x"));
    PartThumbFromSlot(0);
    // It moves the thumb only: nothing tells the track bar's handler.
    const QSignalSpy trackBarChanges(TrackBar(), &QSlider::valueChanged);

    if (byDraw) {
        // The refresh runs before the draw: even a failed draw shows the ticket.
        TErrorBoxWatcher watcher;
        DrawRaising(TRaisingScriptedGenerator::RaiseError);
        QCOMPARE(watcher.Shown.size(), 1);
    } else {
        // Never visible, but its click is bound to the refresh routine.
        Button(QStringLiteral("Button42"))->click();
    }
    QCOMPARE(TicketTexts(), (QStringList{"8", "9", "0", "0"}));
    QCOMPARE(TrackBar()->value(), 2);
    QCOMPARE(FWindow->Game().SlotPos(), 2);
    QCOMPARE(trackBarChanges.count(), 0);
}

void TestMainWindow::aWholeGameThroughMilestonesToTheCasinoClosing()
{
    Pick({5, 5, 5, 5});
    // Three draws of +300 reach exactly 1000: not yet a milestone.
    for (int draw = 0; draw < 3; ++draw)
        Draw({5, 1, 2, 3});
    QCOMPARE(DrawnTexts(), (QStringList{"5", "1", "2", "3", "1000"}));
    QVERIFY(!Form2->Visible());

    Draw({5, 1, 2, 3});
    QCOMPARE(Edit(9)->text(), QStringLiteral("1300"));
    QVERIFY(Form2->Visible());
    QCOMPARE(Form2->Caption(), QStringLiteral("1000"));

    // A second milestone while the window is still open updates its caption.
    for (int draw = 0; draw < 3; ++draw)
        Draw({5, 1, 2, 3});
    QCOMPARE(Edit(9)->text(), QStringLiteral("2200"));
    QVERIFY(Form2->Visible());
    QCOMPARE(Form2->Caption(), QStringLiteral("2000"));

    // A draw without a hit, with repeats in the generator redrawn.
    Draw({1, 1, 2, 1, 2, 3, 4});
    QCOMPARE(DrawnTexts(), (QStringList{"1", "2", "3", "4", "2180"}));

    while (DrawButton()->isEnabled() && FWindow->Game().Money() <= CasinoLimit)
        Draw({5, 1, 2, 3});
    QCOMPARE(Edit(9)->text(), QStringLiteral("10280"));
    QCOMPARE(DrawButton()->text(), QStringLiteral("Kasíno zavřelo"));
    QVERIFY(!DrawButton()->isEnabled());
    QVERIFY(Form4->Visible());
    QCOMPARE(Form2->Caption(), QStringLiteral("10000"));

    // A new game reopens the draw but leaves the old bank on show.
    FWindow->findChild<QAction*>(QStringLiteral("Nova1"))->trigger();
    QCOMPARE(DrawButton()->text(), QStringLiteral("Losuj"));
    QVERIFY(DrawButton()->isEnabled());
    QCOMPARE(Edit(9)->text(), QStringLiteral("10280"));
    QCOMPARE(TicketTexts(), (QStringList{"5", "5", "5", "5"}));
    QCOMPARE(FWindow->Game().Money(), StartMoney);
    QCOMPARE(FWindow->Game().Milestone(), FirstMilestone);
}

void TestMainWindow::aGameToBankruptcyAndANewGame()
{
    // An empty ticket loses 20 a draw: five draws empty the bank.
    for (int draw = 0; draw < 5; ++draw)
        Draw({1, 2, 3, 4 + draw});
    QCOMPARE(DrawnTexts(), (QStringList{"1", "2", "3", "8", "0"}));
    QCOMPARE(DrawButton()->text(), QStringLiteral("Losuj"));
    QVERIFY(!Form5->Visible());

    // The refused draw consults no generator: nothing is scripted for it.
    Draw({});
    QVERIFY(Form5->Visible());
    QCOMPARE(DrawButton()->text(), QStringLiteral("Prohral jste !"));
    QVERIFY(!DrawButton()->isEnabled());
    QCOMPARE(DrawnTexts(), (QStringList{"1", "2", "3", "8", "0"}));

    // Picks and the menu still work while bankrupt.
    Pick({11});
    QCOMPARE(Edit(1)->text(), QStringLiteral("11"));
    FWindow->findChild<QAction*>(QStringLiteral("Nova1"))->trigger();
    QCOMPARE(DrawButton()->text(), QStringLiteral("Losuj"));
    QVERIFY(DrawButton()->isEnabled());
    QCOMPARE(Edit(9)->text(), QStringLiteral("0"));

    Draw({11, 2, 3, 4});
    QCOMPARE(Edit(9)->text(), QStringLiteral("160"));
}

void TestMainWindow::visibleEffectsComeInTheFixedOrder_data()
{
    QTest::addColumn<QList<int>>("ticket");
    QTest::addColumn<int>("drawsBefore");
    QTest::addColumn<QStringList>("effects");

    const QString milestoneShown = QStringLiteral("TForm2 shown");
    const QString casinoShown = QStringLiteral("TForm4 shown");
    const QString bankruptShown = QStringLiteral("TForm5 shown");
    const QString drawClosed = QStringLiteral("Button41 disabled \"Kasíno zavřelo\"");
    const QString drawLost = QStringLiteral("Button41 disabled \"Prohral jste !\"");

    // 33 draws of +300 reach 10000; the next one passes the milestone 10000
    // and closes the casino. Five losing draws empty the bank; the next
    // request is refused.
    // clang-format off
    //                                  ticket                     draws before   effects in their order
    QTest::newRow("closing draw")    << QList<int>{5, 5, 5, 5}  << 33          << QStringList{milestoneShown, drawClosed, casinoShown};
    QTest::newRow("refused request") << QList<int>{}            << 5           << QStringList{bankruptShown, drawLost};
    // clang-format on
}

void TestMainWindow::visibleEffectsComeInTheFixedOrder()
{
    QFETCH(QList<int>, ticket);
    QFETCH(int, drawsBefore);
    QFETCH(QStringList, effects);

    Pick(ticket);
    for (int draw = 0; draw < drawsBefore; ++draw)
        Draw({5, 1, 2, 3});
    Form2->SetVisible(false);

    TEffectRecorder recorder;
    recorder.Watch(Form2);
    recorder.Watch(Form4);
    recorder.Watch(Form5);
    recorder.Watch(DrawButton());
    Draw({5, 1, 2, 3});
    QCOMPARE(recorder.Effects, effects);
}

void TestMainWindow::anExceptionInAHandlerShowsOneErrorBoxAndPlayGoesOn_data()
{
    QTest::addColumn<std::int32_t>("raise");
    QTest::addColumn<QString>("message");

    QTest::newRow("toolkit error") << TRaisingScriptedGenerator::RaiseError << "Chyba při losování";
    QTest::newRow("standard library error")
        << TRaisingScriptedGenerator::RaiseStdError << "Losování mimo rozsah";
    // Nothing to read from it: a plain message of the program's own.
    QTest::newRow("exception of no class")
        << TRaisingScriptedGenerator::RaiseForeign << "Nastala neočekávaná chyba.";
}

void TestMainWindow::anExceptionInAHandlerShowsOneErrorBoxAndPlayGoesOn()
{
    QFETCH(std::int32_t, raise);
    QFETCH(QString, message);

    Pick({6});
    TErrorBoxWatcher watcher;
    DrawRaising(raise);
    QCOMPARE(watcher.Shown.size(), 1);
    const auto& box = watcher.Shown.first();
    QCOMPARE(box.Caption, Application->Title());
    QCOMPARE(box.Text, message);
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.ButtonCount, 1);
    QCOMPARE(box.Modality, Qt::ApplicationModal);
    QCOMPARE(FWindow->Game().Money(), StartMoney);

    // The game goes on from where the handler stopped.
    Draw({6, 1, 2, 3});
    QCOMPARE(DrawnTexts(), (QStringList{"6", "1", "2", "3", "160"}));
    QCOMPARE(watcher.Shown.size(), 1);
}

void TestMainWindow::anAbortInAHandlerShowsNothing()
{
    TErrorBoxWatcher watcher;
    DrawRaising(TRaisingScriptedGenerator::RaiseAbort);
    QVERIFY(watcher.Shown.isEmpty());
    Draw({1, 2, 3, 4});
    QCOMPARE(Edit(9)->text(), QStringLiteral("80"));
}

void TestMainWindow::theErrorBoxStandsOverTheActiveWindowAndHandsItBack_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("owner");

    QTest::newRow("the game window") << "game"
                                     << "game";
    QTest::newRow("the about window over the game") << "about"
                                                    << "about";
    // Nothing of the program is active: the box goes over the main window.
    QTest::newRow("no window") << ""
                               << "main";
}

void TestMainWindow::theErrorBoxStandsOverTheActiveWindowAndHandsItBack()
{
    QFETCH(QString, active);
    QFETCH(QString, owner);

    // The test plays on its own game window; Form1 is the application's main
    // window.
    const QHash<QString, QWidget*> windows{{QStringLiteral("game"), FWindow.get()},
                                           {QStringLiteral("about"), Form3},
                                           {QStringLiteral("main"), Form1}};
    QWidget* activeWindow = windows.value(active);
    if (activeWindow) {
        activeWindow->show();
        activeWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(activeWindow));
    } else {
        // The only window shown goes, and with it the activation.
        FWindow->hide();
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
    }

    TErrorBoxWatcher watcher;
    FScript->Append({TRaisingScriptedGenerator::RaiseError});
    DrawButton()->click();
    QCOMPARE(watcher.Shown.size(), 1);
    QCOMPARE(watcher.Shown.first().Owner, windows.value(owner));
    QCOMPARE(watcher.Shown.first().Modality, Qt::ApplicationModal);
    // Activation comes back through the window system, a moment later.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == activeWindow; }));
}

void TestMainWindow::theMenuOpensTheAboutAndHelpWindows()
{
    FWindow->findChild<QAction*>(QStringLiteral("Abot1"))->trigger();
    QVERIFY(Form3->Visible());
    QVERIFY(!Form6->Visible());
    FWindow->findChild<QAction*>(QStringLiteral("Help2"))->trigger();
    QVERIFY(Form6->Visible());
    QVERIFY(Form3->Visible());
    QCOMPARE(FWindow->Game().Money(), StartMoney);
}

void TestMainWindow::theTitleIsTakenFromTheExecutableName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    // clang-format off
    //                                                 path                       title
    QTest::newRow("the game")                       << "/usr/bin/tikmar_prj"   << "tikmar_prj";
    QTest::newRow("an extension is cut")            << "C:/HRY/TIKMAR_PRJ.EXE" << "Tikmar_prj";
    QTest::newRow("cut at the first dot")           << "/opt/Tik.Mar.bin"      << "Tik";
    QTest::newRow("first character kept as it is")  << "./tIKMAR"              << "tikmar";
    QTest::newRow("no directory")                   << "Hra"                   << "Hra";
    QTest::newRow("one character")                  << "/bin/X"                << "X";
    QTest::newRow("Czech letters")                  << "/hry/ŠTĚSTÍ"           << "Štěstí";
    // clang-format on
}

void TestMainWindow::theTitleIsTakenFromTheExecutableName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromPath(path), title);
}

void TestMainWindow::aWindowThatFailsToBuildLeavesItsReferenceEmpty()
{
    auto* reference = reinterpret_cast<TFailingForm*>(Form5);
    QVERIFY_THROWS_EXCEPTION(Exception, Application->CreateForm(reference));
    QCOMPARE(reference, nullptr);
    QCOMPARE(Application->MainForm(), Form1);
}

void TestMainWindow::aWindowThatCannotBeRegisteredIsDestroyed()
{
    TUnregisterableForm* reference = nullptr;
    bool outOfMemory = false;
    try {
        Application->CreateForm(reference);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    QVERIFY2(!CancelAllocationFailure(), "registering the window allocated nothing");
    QVERIFY(outOfMemory);
    QCOMPARE(reference, nullptr);
    QVERIFY(!TUnregisterableForm::Exists);
    QCOMPARE(Application->MainForm(), Form1);
}

void TestMainWindow::closingTheMainWindowEndsTheApplication()
{
    Form3->SetVisible(true);
    QVERIFY(!Application->Terminated());
    Form1->SetVisible(true);
    QVERIFY(Form1->close());
    QVERIFY(QTest::qWaitFor([] { return Application->Terminated(); }, 2000));

    // Closing a secondary window only hides it.
    QVERIFY(!Form3->close());
    QVERIFY(!Form3->Visible());
}

void TestMainWindow::aMainWindowDeletedLaterGoesWithoutBeingTouchedAgain()
{
    // The window is destroyed while it handles the deferred delete; the
    // sanitizer build reports any read of it after that.
    const QPointer<TForm1> window = FWindow.release();
    window->deleteLater();
    QCoreApplication::sendPostedEvents(window, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

TIKMAR_TEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
