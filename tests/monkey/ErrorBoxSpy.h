#pragma once

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QStringList>

// Notices every message box the moment it is shown (the application shows
// one for each exception that escapes an event), remembers its text and
// dismisses it so the run goes on.
class TErrorBoxSpy : public QObject {
public:
    QStringList Shown;

    TErrorBoxSpy() { qApp->installEventFilter(this); }
    ~TErrorBoxSpy() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                Shown << box->text();
                QMetaObject::invokeMethod(
                    box, [box] { box->done(0); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};
