#include "Form.h"

#include "Application.h"

#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QVariant>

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

QFont TForm::FormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

TForm::TForm(TBorderStyle borderStyle)
    : QMainWindow(OwnerFor(borderStyle), FlagsFor(borderStyle)), FBorderStyle(borderStyle)
{
    // The font comes from the application object, the same for every window.
    if (borderStyle == TBorderStyle::bsDialog)
        setWindowIcon(NoIcon());
}

void TForm::ApplyStoredFrame()
{
    // The stored layout keeps the window's screen position as the dynamic
    // properties Left and Top (uic only applies the size itself).
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
    if (FBorderStyle == TBorderStyle::bsDialog)
        setFixedSize(size());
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
    if (value == isVisible())
        return;
    if (value) {
        showNormal();
        raise();
        activateWindow();
    } else {
        hide();
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (Application && Application->MainForm() == this) {
        event->accept();
        Application->Terminate();
        return;
    }
    // Closing a secondary window only hides it; it lives until the process ends.
    event->ignore();
    SetVisible(false);
}
