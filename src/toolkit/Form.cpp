// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"

#include "Accessibility.h"
#include "Announcer.h"
#include "Answers.h"
#include "Application.h"
#include "Platform.h"

#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QMetaObject>
#include <QPixmap>
#include <QVariant>

#include <optional>

namespace {

// A secondary window belongs to the main window: its own frame is a fixed
// dialog frame, and as a transient of the main window it gets no taskbar
// entry of its own.
Qt::WindowFlags FlagsFor(TBorderStyle style)
{
    if (style == TBorderStyle::bsDialog)
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    return Qt::Window;
}

QWidget* OwnerFor(TBorderStyle style)
{
    if (style == TBorderStyle::bsDialog && Application)
        return Application->MainForm();
    return nullptr;
}

// A dialog frame shows no icon. A window without an icon of its own would
// show the application's, so a dialog gets a fully transparent one.
QIcon NoIcon()
{
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

}  // namespace

QFont TForm::FormFont(double textSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(TStoredLayout::Scaled(11, textSize));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

TForm::TForm(TBorderStyle borderStyle)
    : QMainWindow(OwnerFor(borderStyle), FlagsFor(borderStyle)), FBorderStyle(borderStyle),
      FAccessibleRole(borderStyle == TBorderStyle::bsDialog ? QAccessible::Dialog
                                                            : QAccessible::Window)
{
    // Before Qt 6.8 a window carries its notice for answers.
    TAnswers::PrepareWindow(this);
    // The font comes from the application object, the same for every window.
    if (borderStyle == TBorderStyle::bsDialog)
        setWindowIcon(NoIcon());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Once the focus has moved on and the screen reader has heard of it, the
    // control left gets the description held for it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* left, QWidget*) {
        if (left && isAncestorOf(left)) {
            QMetaObject::invokeMethod(
                left, [this, left] { GiveHeldDescription(left); }, Qt::QueuedConnection);
        }
    });
#endif
}

void TForm::ApplyStoredFrame()
{
    // The stored layout keeps the window's screen position as the dynamic
    // properties Left and Top (uic only applies the size itself). Where the
    // compositor places windows, there is nothing to apply.
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (Platform::PlacesWindows() && left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
    const QVariant outerWidth = property("OuterWidth");
    const QVariant outerHeight = property("OuterHeight");
    if (outerWidth.isValid() && outerHeight.isValid())
        FStoredOuterSize = QSize(outerWidth.toInt(), outerHeight.toInt());
    FStoredSize = size();
    FLayout.Record(centralWidget());
    ScaleTo(Application ? Application->TextSize() : 1);
}

void TForm::ScaleTo(double textSize)
{
    FTextSize = textSize;
    FLayout.Apply(textSize);
    const QSize size = TStoredLayout::Scaled(FStoredSize, textSize);
    StoredLayoutScaled(size);
    // Where the compositor may give a dialog another size anyway, the
    // platform keeps it (KeepFixedSize).
    if (FBorderStyle == TBorderStyle::bsDialog)
        setFixedSize(size);
    else
        resize(size);
    if (FStoredOuterSize.isValid()) {
        FOuterSize = TStoredLayout::Scaled(FStoredOuterSize, textSize);
        FOuterSizePending = true;
        ApplyOuterSize();
    }
}

// The stored outer size applies once the frame is known; where the frame is
// the desktop's secret, the window keeps its stored client size.
void TForm::ApplyOuterSize()
{
    if (!FOuterSizePending || !isVisible())
        return;
    const std::optional<QMargins> frame = Platform::KnownFrame(windowHandle());
    if (!frame)
        return;
    FOuterSizePending = false;
    if (!frame->isNull())
        resize(FOuterSize.shrunkBy(*frame));
}

void TForm::RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        if (!Application)
            throw;
        Application->HandleException();
    }
}

void TForm::SetVisible(bool value)
{
    if (!value && Application)
        Application->ForgetHeldBack(this);
    if (value == isVisible())
        return;
    if (value && Application && Application->HoldsBackShow(this))
        return;
    if (!value) {
        if (Application)
            Application->NoteHidden(this);
        hide();
        return;
    }
    if (FBorderStyle == TBorderStyle::bsDialog && Application && Application->MainForm())
        Platform::FrameDialog(this, Application->MainForm());
    // A dialog starts on its first control every time it appears (the
    // close box of a frame it draws itself can take the focus too); a
    // screen reader reads that control with the window.
    if (FBorderStyle == TBorderStyle::bsDialog) {
        if (QWidget* first = FirstControl())
            first->setFocus();
    }
    // Inside an event the window is activated when the event is over; until
    // then the window manager must not give it the focus on its own (where
    // the platform lets programs activate windows at all).
    const bool inEvent = Application && Application->HandlingEvent();
    setAttribute(Qt::WA_ShowWithoutActivating, inEvent && Platform::ActivatesWindows());
    showNormal();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    ApplyOuterSize();
    if (inEvent)
        Application->NoteShown(this);
    else
        Activate();
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// A screen reader says a focused control's changed description, but Orca 51
// passes over one too like the one before ("Políčko 3: prázdné." after
// "Políčko 2: prázdné."). So a focused control's new description is told as
// an answer and held until the focus has left the control; then it becomes
// the control's, read with it when the focus comes back.
void TForm::Describe(QWidget* control, const QString& description)
{
    const QVariant held = control->property(Accessibility::HeldDescription);
    if ((held.isValid() ? held.toString() : control->accessibleDescription()) == description)
        return;
    if (control->hasFocus()) {
        control->setProperty(Accessibility::HeldDescription, description);
        Announce(description);
        return;
    }
    control->setProperty(Accessibility::HeldDescription, QVariant());
    control->setAccessibleDescription(description);
}

void TForm::GiveHeldDescription(QWidget* control)
{
    const QVariant held = control->property(Accessibility::HeldDescription);
    if (!held.isValid() || control->hasFocus())
        return;
    control->setProperty(Accessibility::HeldDescription, QVariant());
    control->setAccessibleDescription(held.toString());
}
#else
// Qt before 6.8 sends a changed description without its text, so a focused
// control's is also told as an answer.
void TForm::Describe(QWidget* control, const QString& description)
{
    if (control->accessibleDescription() == description)
        return;
    control->setAccessibleDescription(description);
    if (control->hasFocus())
        Announce(description);
}
#endif

QWidget* TForm::FirstControl() const
{
    QWidget* client = centralWidget();
    for (QWidget* next = client->nextInFocusChain(); next != client;
         next = next->nextInFocusChain()) {
        if (client->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
            && !next->isHidden())
            return next;
    }
    return nullptr;
}

void TForm::Announce(const QString& sentence, TUrgency urgency)
{
    TAnnouncer* announcer = Application ? Application->Announcer() : nullptr;
    if (announcer && announcer->Listening())
        announcer->Say(sentence, urgency, this);
}

void TForm::Activate()
{
    // Where the desktop alone decides which window is active, asking would
    // only print warnings.
    if (!isVisible() || !Platform::ActivatesWindows())
        return;
    if (Platform::RaisesWindows())
        raise();
    activateWindow();
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (Application && Application->MainForm() == this) {
        // Accepted, the close hides the main window and its dialogs at once.
        event->accept();
        Application->Terminate();
        return;
    }
    // Closing a secondary window only hides it; it lives until the process ends.
    event->ignore();
    SetVisible(false);
}

void TForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    ApplyOuterSize();
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ApplyOuterSize();
}

void TForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Application)
        Application->NoteActivated(this);
    QMainWindow::changeEvent(event);
}
