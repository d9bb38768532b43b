#include "FailingAllocation.h"
#include "GameWindows.h"
#include "ScriptedRandom.h"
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
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <deque>
#include <memory>
#include <new>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Raw generator value that draws the given number.
std::int32_t Raw(std::int32_t number)
{
    return number - 1;
}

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

// Dismisses every error box that opens and remembers what it showed.
class TErrorBoxWatcher : public QObject {
public:
    struct TShownBox {
        QString Caption;
        QString Text;
        QMessageBox::Icon Icon;
        int ButtonCount;
        Qt::WindowModality Modality;
        QWidget* Owner;
    };
    QList<TShownBox> Shown;

    TErrorBoxWatcher()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { DismissOpenBox(); });
        FTimer.start();
    }

private:
    void DismissOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        Shown.append({box->windowTitle(), box->text(), box->icon(),
                      static_cast<int>(box->buttons().size()), box->windowModality(),
                      box->parentWidget()});
        box->button(QMessageBox::Ok)->click();
    }

    QTimer FTimer;
};

QStyleOptionSlider SliderOption(QSlider* slider)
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
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return option;
}

// Where a player aims: the groove beside the thumb, or the thumb itself.
QPoint GrooveCenter(QSlider* slider)
{
    const QStyleOptionSlider option = SliderOption(slider);
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider)
        .center();
}

QPoint HandleCenter(QSlider* slider)
{
    const QStyleOptionSlider option = SliderOption(slider);
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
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
    void theMenuHoldsTheGameAndHelpCommands();
    void startUpShowsOnlyTheMainWindowWithAnEmptyTicket();
    void picksFillTheSlotsInTurnAndWrap_data();
    void picksFillTheSlotsInTurnAndWrap();
    void movingTheTrackBarSelectsTheSlot_data();
    void movingTheTrackBarSelectsTheSlot();
    void typingIntoTheEditBoxesChangesNothing();
    void aDrawRefreshesTheTicketFirst();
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
    QStringList TicketTexts() const;
    QStringList DrawnTexts() const;
    void Pick(const QList<int>& numbers);
    void Draw(std::initializer_list<std::int32_t> raw);
    QList<TForm*> SecondaryForms() const { return {Form2, Form3, Form4, Form5, Form6}; }

    std::deque<std::int32_t> FScript;
    std::unique_ptr<TForm1> FWindow;
};

void TestMainWindow::initTestCase()
{
    // The shell's start-up: the first window created is the main window.
    Application->Initialize();
    CreateGameWindows(Form1);
    QCOMPARE(Application->MainForm(), Form1);
}

void TestMainWindow::init()
{
    // Each test plays on a fresh window whose draws come from its script.
    FScript.clear();
    FWindow = std::make_unique<TForm1>(std::make_unique<TScriptedRandom>(&FScript));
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

void TestMainWindow::Pick(const QList<int>& numbers)
{
    for (int number : numbers)
        QTest::mouseClick(NumberButton(number), Qt::LeftButton);
}

void TestMainWindow::Draw(std::initializer_list<std::int32_t> raw)
{
    FScript.insert(FScript.end(), raw);
    QTest::mouseClick(DrawButton(), Qt::LeftButton);
}

void TestMainWindow::everyControlIsWhereTheLayoutPutsIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tabOrder");

    // Eight columns of five, filled column by column.
    for (int number = 1; number <= NumberCount; ++number) {
        const int column = (number - 1) / 5;
        const int row = (number - 1) % 5;
        const QString name = QStringLiteral("Button%1").arg(number);
        QTest::newRow(qPrintable(name))
            << name << "QPushButton" << QRect(16 + 32 * column, 16 + 24 * row, 25, 17)
            << QString::number(number) << number - 1;
    }
    QTest::newRow("Edit1") << "Edit1"
                           << "QLineEdit" << QRect(16, 168, 57, 21) << "0" << 40;
    QTest::newRow("Edit2") << "Edit2"
                           << "QLineEdit" << QRect(80, 168, 57, 21) << "0" << 41;
    QTest::newRow("Edit3") << "Edit3"
                           << "QLineEdit" << QRect(144, 168, 57, 21) << "0" << 42;
    QTest::newRow("Edit4") << "Edit4"
                           << "QLineEdit" << QRect(208, 168, 57, 21) << "0" << 43;
    QTest::newRow("Button41") << "Button41"
                              << "QPushButton" << QRect(16, 200, 249, 25) << "Losuj" << 44;
    QTest::newRow("Edit5") << "Edit5"
                           << "QLineEdit" << QRect(16, 232, 57, 21) << "" << 45;
    QTest::newRow("Edit6") << "Edit6"
                           << "QLineEdit" << QRect(80, 232, 57, 21) << "" << 46;
    QTest::newRow("Edit7") << "Edit7"
                           << "QLineEdit" << QRect(144, 232, 57, 21) << "" << 47;
    QTest::newRow("Edit8") << "Edit8"
                           << "QLineEdit" << QRect(208, 232, 57, 21) << "" << 48;
    QTest::newRow("Edit9") << "Edit9"
                           << "QLineEdit" << QRect(16, 264, 249, 21) << "" << 49;
    QTest::newRow("Button42") << "Button42"
                              << "QPushButton" << QRect(168, 0, 9, 9) << " Fresch" << 50;
    QTest::newRow("TrackBar1") << "TrackBar1"
                               << "QSlider" << QRect(24, 136, 233, 25) << "" << 51;
}

void TestMainWindow::everyControlIsWhereTheLayoutPutsIt()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, tabOrder);

    QWidget* client = FWindow->centralWidget();
    auto* control = client->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(control, qPrintable(name + " missing"));
    QCOMPARE(control->metaObject()->className(), kind);
    QCOMPARE(control->geometry(), geometry);
    // Every control lies inside the client area, below the menu bar.
    QVERIFY(client->rect().contains(control->geometry()));
    QVERIFY(client->y() >= FWindow->menuBar()->geometry().bottom());

    QList<QWidget*> tabChain;
    for (QWidget* w = FWindow->nextInFocusChain(); w != FWindow.get(); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            tabChain.append(w);
    QCOMPARE(tabChain.indexOf(control), tabOrder);

    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
        // The refresh routine's button is never shown.
        QCOMPARE(button->isVisible(), name != QStringLiteral("Button42"));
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

    QTest::newRow("one pick") << QList<int>{9} << QStringList{"9", "0", "0", "0"} << 1;
    QTest::newRow("four picks come back to the first slot")
        << QList<int>{7, 12, 33, 40} << QStringList{"7", "12", "33", "40"} << 0;
    QTest::newRow("a fifth pick replaces the first slot")
        << QList<int>{7, 12, 33, 40, 5} << QStringList{"5", "12", "33", "40"} << 1;
    QTest::newRow("the same number in every slot")
        << QList<int>{1, 1, 1, 1, 1, 1} << QStringList{"1", "1", "1", "1"} << 2;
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

    QTest::newRow("arrow keys") << TTrackBarMove::Keys << 2;
    QTest::newRow("mouse click beside the thumb") << TTrackBarMove::MouseBeside << 1;
    QTest::newRow("mouse drag to the third position") << TTrackBarMove::MouseDrag << 2;
    QTest::newRow("accessibility value") << TTrackBarMove::Accessibility << 2;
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
        accessible->valueInterface()->setCurrentValue(slot);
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

void TestMainWindow::typingIntoTheEditBoxesChangesNothing()
{
    Pick({3});
    for (int index = 1; index <= 9; ++index)
        QTest::keyClicks(Edit(index), QStringLiteral("17"));
    QCOMPARE(FWindow->Game().Ticket(0), 3);
    QCOMPARE(FWindow->Game().Ticket(1), 0);
    QCOMPARE(FWindow->Game().Money(), StartMoney);

    // 17 typed into the ticket is not played: drawing it wins nothing.
    Draw({Raw(17), Raw(1), Raw(2), Raw(4)});
    QCOMPARE(TicketTexts(), (QStringList{"3", "0", "0", "0"}));
    QCOMPARE(DrawnTexts(), (QStringList{"17", "1", "2", "4", "80"}));
}

void TestMainWindow::aDrawRefreshesTheTicketFirst()
{
    Pick({8, 9});
    Edit(1)->setText(QStringLiteral("x"));
    TrackBar()->blockSignals(true);
    TrackBar()->setValue(0);
    TrackBar()->blockSignals(false);

    // The refresh runs before the draw: even a failed draw shows the ticket.
    TErrorBoxWatcher watcher;
    Draw({TScriptedRandom::RaiseError});
    QCOMPARE(watcher.Shown.size(), 1);
    QCOMPARE(TicketTexts(), (QStringList{"8", "9", "0", "0"}));
    QCOMPARE(TrackBar()->value(), 2);
}

void TestMainWindow::aWholeGameThroughMilestonesToTheCasinoClosing()
{
    Pick({5, 5, 5, 5});
    // Three draws of +300 reach exactly 1000: not yet a milestone.
    for (int draw = 0; draw < 3; ++draw)
        Draw({Raw(5), Raw(1), Raw(2), Raw(3)});
    QCOMPARE(DrawnTexts(), (QStringList{"5", "1", "2", "3", "1000"}));
    QVERIFY(!Form2->Visible());

    Draw({Raw(5), Raw(1), Raw(2), Raw(3)});
    QCOMPARE(Edit(9)->text(), QStringLiteral("1300"));
    QVERIFY(Form2->Visible());
    QCOMPARE(Form2->Caption(), QStringLiteral("1000"));

    // A second milestone while the window is still open updates its caption.
    for (int draw = 0; draw < 3; ++draw)
        Draw({Raw(5), Raw(1), Raw(2), Raw(3)});
    QCOMPARE(Edit(9)->text(), QStringLiteral("2200"));
    QVERIFY(Form2->Visible());
    QCOMPARE(Form2->Caption(), QStringLiteral("2000"));

    // A draw without a hit, with repeats in the generator redrawn.
    Draw({Raw(1), Raw(1), Raw(2), Raw(1), Raw(2), Raw(3), Raw(4)});
    QCOMPARE(DrawnTexts(), (QStringList{"1", "2", "3", "4", "2180"}));

    while (DrawButton()->isEnabled() && FWindow->Game().Money() <= CasinoLimit)
        Draw({Raw(5), Raw(1), Raw(2), Raw(3)});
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
        Draw({Raw(1), Raw(2), Raw(3), Raw(4 + draw)});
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

    Draw({Raw(11), Raw(2), Raw(3), Raw(4)});
    QCOMPARE(Edit(9)->text(), QStringLiteral("160"));
}

void TestMainWindow::visibleEffectsComeInTheFixedOrder_data()
{
    QTest::addColumn<QList<int>>("ticket");
    QTest::addColumn<int>("drawsBefore");
    QTest::addColumn<QStringList>("effects");

    // 33 draws of +300 reach 10000; the next one passes the milestone 10000
    // and closes the casino.
    QTest::newRow("milestone before the closing, button before the casino window")
        << QList<int>{5, 5, 5, 5} << 33
        << QStringList{"TForm2 shown", "Button41 disabled \"Kasíno zavřelo\"", "TForm4 shown"};
    // Five losing draws empty the bank; the next request is refused.
    QTest::newRow("bankrupt window before the button changes")
        << QList<int>{} << 5 << QStringList{"TForm5 shown", "Button41 disabled \"Prohral jste !\""};
}

void TestMainWindow::visibleEffectsComeInTheFixedOrder()
{
    QFETCH(QList<int>, ticket);
    QFETCH(int, drawsBefore);
    QFETCH(QStringList, effects);

    Pick(ticket);
    for (int draw = 0; draw < drawsBefore; ++draw)
        Draw({Raw(5), Raw(1), Raw(2), Raw(3)});
    Form2->SetVisible(false);

    TEffectRecorder recorder;
    recorder.Watch(Form2);
    recorder.Watch(Form4);
    recorder.Watch(Form5);
    recorder.Watch(DrawButton());
    Draw({Raw(5), Raw(1), Raw(2), Raw(3)});
    QCOMPARE(recorder.Effects, effects);
}

void TestMainWindow::anExceptionInAHandlerShowsOneErrorBoxAndPlayGoesOn_data()
{
    QTest::addColumn<std::int32_t>("raise");
    QTest::addColumn<QString>("message");

    QTest::newRow("toolkit error") << TScriptedRandom::RaiseError << "Chyba při losování";
    QTest::newRow("standard library error")
        << TScriptedRandom::RaiseStdError << "Losování mimo rozsah";
    // Nothing to read from it: a plain message of the program's own.
    QTest::newRow("exception of no class")
        << TScriptedRandom::RaiseForeign << "Nastala neočekávaná chyba.";
}

void TestMainWindow::anExceptionInAHandlerShowsOneErrorBoxAndPlayGoesOn()
{
    QFETCH(std::int32_t, raise);
    QFETCH(QString, message);

    Pick({6});
    TErrorBoxWatcher watcher;
    Draw({raise});
    QTest::qWait(30);
    QCOMPARE(watcher.Shown.size(), 1);
    const auto& box = watcher.Shown.first();
    QCOMPARE(box.Caption, Application->Title());
    QCOMPARE(box.Text, message);
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.ButtonCount, 1);
    QCOMPARE(box.Modality, Qt::ApplicationModal);
    QCOMPARE(FWindow->Game().Money(), StartMoney);

    // The game goes on from where the handler stopped.
    Draw({Raw(6), Raw(1), Raw(2), Raw(3)});
    QCOMPARE(DrawnTexts(), (QStringList{"6", "1", "2", "3", "160"}));
    QCOMPARE(watcher.Shown.size(), 1);
}

void TestMainWindow::anAbortInAHandlerShowsNothing()
{
    TErrorBoxWatcher watcher;
    Draw({TScriptedRandom::RaiseAbort});
    QTest::qWait(30);
    QVERIFY(watcher.Shown.isEmpty());
    Draw({Raw(1), Raw(2), Raw(3), Raw(4)});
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
        FWindow->hide();
        QApplication::setActiveWindow(nullptr);
    }

    TErrorBoxWatcher watcher;
    FScript.push_back(TScriptedRandom::RaiseError);
    DrawButton()->click();
    QCOMPARE(watcher.Shown.size(), 1);
    QCOMPARE(watcher.Shown.first().Owner, windows.value(owner));
    QCOMPARE(watcher.Shown.first().Modality, Qt::ApplicationModal);
    // Activation comes back through the window system, a moment later.
    QTRY_COMPARE(QApplication::activeWindow(), activeWindow);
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

    QTest::newRow("the game") << "/usr/bin/tikmar_prj"
                              << "tikmar_prj";
    QTest::newRow("an extension is cut") << "C:/HRY/TIKMAR_PRJ.EXE"
                                         << "Tikmar_prj";
    QTest::newRow("cut at the first dot") << "/opt/Tik.Mar.bin"
                                          << "Tik";
    QTest::newRow("first character kept as it is") << "./tIKMAR"
                                                   << "tikmar";
    QTest::newRow("no directory") << "Hra"
                                  << "Hra";
    QTest::newRow("one character") << "/bin/X"
                                   << "X";
    QTest::newRow("Czech letters") << "/hry/ŠTĚSTÍ"
                                   << "Štěstí";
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
    QTRY_VERIFY_WITH_TIMEOUT(Application->Terminated(), 2000);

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
