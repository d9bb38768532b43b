// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>

class QEvent;
class QWidget;

// Notices every message box the moment it is shown (the application shows
// one for each exception that escapes an event), records what it showed and
// has its OK button clicked as soon as the box's own event loop runs: the
// call that raised the box returns with the box gone, nothing waits.
class TErrorBoxWatcher : public QObject {
public:
    struct TShownBox {
        QString Caption;
        QString Text;
        QMessageBox::Icon Icon;
        int ButtonCount;
        Qt::WindowModality Modality;
        QWidget* Owner;  // the window the box stands over
    };
    QList<TShownBox> Shown;

    TErrorBoxWatcher();
    ~TErrorBoxWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
