// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMetaObject>

// Filters the events of the whole application for as long as the watcher lives, so the application
// object must exist before it and outlast it. A message box's show event adds a record to Shown
// and queues the click that closes the box.
TErrorBoxWatcher::TErrorBoxWatcher()
{
    qApp->installEventFilter(this);
}

TErrorBoxWatcher::~TErrorBoxWatcher()
{
    qApp->removeEventFilter(this);
}

bool TErrorBoxWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box)
        return false;
    Shown.append({box->windowTitle(), box->text(), box->icon(),
                  static_cast<int>(box->buttons().size()), box->windowModality(),
                  box->parentWidget()});
    // Queued on the box itself: dropped if the box is gone by then.
    QMetaObject::invokeMethod(
        box,
        [box] {
            // A box without an OK button is rejected instead, so that it closes too.
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        },
        Qt::QueuedConnection);
    // Returning false lets the box receive its show event as usual.
    return false;
}
