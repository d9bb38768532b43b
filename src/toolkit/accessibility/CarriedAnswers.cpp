// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CarriedAnswers.h"

#include "Notice.h"

#include <QWidget>

std::unique_ptr<TAnswers> TAnswers::ForThisQt()
{
    return std::make_unique<TCarriedAnswers>();
}

void TAnswers::PrepareWindow(QWidget* window)
{
    new TNotice(window);
}

void TCarriedAnswers::Say(const QString& sentence, TUrgency /*urgency*/, QWidget* window,
                          QWidget* landing, QWidget* /*shownWindow*/)
{
    // A screen reader asks for what it reads once this event is over, so a
    // description set now is read with the focus it is presenting.
    Release();
    if (landing)
        Carry(landing, sentence);
    else if (auto* notice = window->findChild<TNotice*>(QString(), Qt::FindDirectChildrenOnly))
        notice->Show(sentence);
}

void TCarriedAnswers::FocusChanged(QWidget* old, QWidget* /*now*/)
{
    if (FCarrier && old == FCarrier)
        Release();
}

void TCarriedAnswers::WindowHidden(QWidget* window)
{
    if (FCarrier && FCarrier->window() == window)
        Release();
}

QWidget* TCarriedAnswers::Carrier() const
{
    return FCarrier && FCarrier->accessibleDescription() == FCarried ? FCarrier.data() : nullptr;
}

void TCarriedAnswers::Carry(QWidget* carrier, const QString& sentence)
{
    FCarrier = carrier;
    FCarried = sentence;
    FCarrierDescription = carrier->accessibleDescription();
    carrier->setAccessibleDescription(sentence);
}

void TCarriedAnswers::Release()
{
    // A description given to the carrier meanwhile is its own now.
    if (FCarrier && FCarrier->accessibleDescription() == FCarried)
        FCarrier->setAccessibleDescription(FCarrierDescription);
    FCarrier = nullptr;
}
