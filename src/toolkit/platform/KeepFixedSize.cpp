// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A dialog keeps its fixed size whatever size the compositor gives it. A
// Wayland compositor's sizes are only hints that a program may refuse (sway
// gives a floating window any size its user asks for), and Qt 6.7's Wayland
// client stopped holding a window to its size limits (qtwayland 36098d43,
// QTBUG-120035), so the dialog takes its own size back. X11 window managers
// keep to a window's limits, and earlier Qt held a Wayland window to them.
// Built for Qt 6.7 and later.

#include "Form.h"
#include "Wayland.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>

namespace {

// Takes a dialog's fixed size back once the compositor's resize is over; the
// compositor then fits its frame to the window again.
class TFixedSizeKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        auto* dialog = qobject_cast<TForm*>(watched);
        if (dialog && dialog->BorderStyle() == TBorderStyle::bsDialog
            && dialog->minimumSize() == dialog->maximumSize()
            && dialog->size() != dialog->minimumSize()) {
            QMetaObject::invokeMethod(
                dialog, [dialog] { dialog->resize(dialog->minimumSize()); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void InstallKeepFixedSize(QApplication* application)
{
    if (!Platform::IsWayland())
        return;
    application->installEventFilter(new TFixedSizeKeeper(application));
    qCInfo(lcPlatform, "Dialogs keep their fixed size whatever size the compositor gives them");
}
