// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Answers.h"

#include <QPointer>
#include <QString>

class QWidget;

// Answers before Qt 6.8, which has no announcements, and whose bridge sends
// a changed description or name without the text (Qt 6.4), so screen readers
// cannot speak those: the answer rides on the control that takes the focus,
// as its description, read after its name; where the focus stays, the
// window's notice says it at once. The control carries the answer until the
// focus leaves it, then says its own again.
class TCarriedAnswers final : public TAnswers {
public:
    void Say(const QString& sentence, TUrgency urgency, QWidget* window, QWidget* landing,
             QWidget* shownWindow) override;
    void FocusChanged(QWidget* old, QWidget* now) override;
    void WindowHidden(QWidget* window) override;

    // The control that carries an answer now, if any.
    QWidget* Carrier() const;

private:
    void Carry(QWidget* carrier, const QString& sentence);
    void Release();

    QPointer<QWidget> FCarrier;
    QString FCarried;
    QString FCarrierDescription;  // the carrier's own, given back when it is released
};
