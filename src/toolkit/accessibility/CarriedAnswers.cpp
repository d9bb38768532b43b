// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Answers before Qt 6.8, which has no announcements, and whose bridge sends
// a changed description or name without the text (Qt 6.4), so screen readers
// cannot speak those: the answer rides on the control that takes the focus,
// as its description, read after its name; where the focus stays, the
// window's notice says it at once. The control carries the answer until the
// focus leaves it, then says its own again. Built for Qt before 6.8.

#include "Answers.h"
#include "Notice.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace {

class TCarriedAnswers final : public TAnswers {
public:
    void Say(const QString& sentence, TUrgency /*urgency*/, QWidget* window, QWidget* landing,
             QWidget* /*shownWindow*/) override
    {
        // A screen reader asks for what it reads once this event is over, so
        // a description set now is read with the focus it is presenting.
        Release();
        if (landing)
            Carry(landing, sentence);
        else if (auto* notice = window->findChild<TNotice*>(QString(), Qt::FindDirectChildrenOnly))
            notice->Show(sentence);
    }

    void FocusChanged(QWidget* old, QWidget* /*now*/) override
    {
        if (FCarrier && old == FCarrier)
            Release();
    }

    void WindowHidden(QWidget* window) override
    {
        if (FCarrier && FCarrier->window() == window)
            Release();
    }

    QWidget* Carrier() const override
    {
        return FCarrier && FCarrier->accessibleDescription() == FCarried ? FCarrier.data()
                                                                         : nullptr;
    }

private:
    void Carry(QWidget* carrier, const QString& sentence)
    {
        FCarrier = carrier;
        FCarried = sentence;
        FCarrierDescription = carrier->accessibleDescription();
        carrier->setAccessibleDescription(sentence);
    }

    void Release()
    {
        // A description given to the carrier meanwhile is its own now.
        if (FCarrier && FCarrier->accessibleDescription() == FCarried)
            FCarrier->setAccessibleDescription(FCarrierDescription);
        FCarrier = nullptr;
    }

    QPointer<QWidget> FCarrier;
    QString FCarried;
    QString FCarrierDescription;  // the carrier's own, given back when it is released
};

}  // namespace

std::unique_ptr<TAnswers> TAnswers::ForThisQt()
{
    return std::make_unique<TCarriedAnswers>();
}

void TAnswers::PrepareWindow(QWidget* window)
{
    new TNotice(window);
}
