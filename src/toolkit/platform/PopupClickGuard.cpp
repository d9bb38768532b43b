// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// On Wayland, a click in another of the program's windows while a menu is
// open only closes the menu, as a click outside a menu does. Qt does not know
// where a Wayland program's windows are, and would hand the click to the menu
// at a spot that means nothing there, choosing whatever item lies at it
// (where the compositor sends the click at all: mutter does, to a window of
// the program that has the menu open). A lasting difference: X11 tells Qt
// where every window is.

#include "Wayland.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Closes the open menus when a click comes while the pointer is in a window
// that is neither a menu nor the window the menu belongs to, and keeps the
// click from the menu (see above). Qt hands such a click to
// the menu (Qt 6.8 before the window sees it, Qt 6.4 from the window), so
// the window the pointer is in is told by where the pointer last entered.
class TPopupGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        switch (event->type()) {
        case QEvent::Enter:
            FPointerWindow = window;
            break;
        case QEvent::Leave:
            if (FPointerWindow == window)
                FPointerWindow = nullptr;
            break;
        case QEvent::MouseButtonPress:
            return ClickedElsewhere() && CloseMenus();
        default:
            break;
        }
        return false;
    }

private:
    bool ClickedElsewhere() const
    {
        const QWidget* menu = QApplication::activePopupWidget();
        const QWindow* menuWindow = menu ? menu->windowHandle() : nullptr;
        return menuWindow && FPointerWindow && FPointerWindow->type() != Qt::Popup
            && FPointerWindow != menuWindow->transientParent();
    }

    static bool CloseMenus()
    {
        // Closing a menu makes the one below it the active popup, if any.
        for (QWidget* open = QApplication::activePopupWidget(); open;) {
            open->close();
            QWidget* next = QApplication::activePopupWidget();
            open = next != open ? next : nullptr;
        }
        return true;
    }

    QPointer<QWindow> FPointerWindow;
};

}  // namespace

void InstallPopupClickGuard(QApplication* application)
{
    if (!Platform::IsWayland())
        return;
    application->installEventFilter(new TPopupGuard(application));
    qCInfo(lcPlatform, "A click in another window closes the open menus first");
}
