// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>

namespace {

// How long an answer waits at most for the focus to land in the window it
// goes with: a window manager activates a new window within a few
// milliseconds, and one that does not must not swallow the answer.
constexpr int WaitLimitMs = 500;

}  // namespace

TNotice::TNotice(QWidget* window) : QWidget(window), FText(new QLabel(this))
{
    setObjectName(QStringLiteral("Notice"));
    FText->setObjectName(QStringLiteral("NoticeText"));
    // Nothing to see, click or focus: it takes no room, paints nothing and
    // is in no tab order.
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Hidden for good, or it would appear, empty, with its window.
    hide();
}

QString TNotice::Sentence() const
{
    return FText->text();
}

void TNotice::Show(const QString& sentence)
{
    FText->setText(sentence);
    // Every sentence appears anew, the same one twice in a row too.
    QAccessibleEvent appears(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appears);
}

TAnnouncer::TAnnouncer() : FListening(QAccessible::isActive())
{
    QAccessible::installActivationObserver(this);
    connect(qApp, &QApplication::focusChanged, this, &TAnnouncer::FocusChanged);
    FWaitLimit.setSingleShot(true);
    FWaitLimit.setInterval(WaitLimitMs);
    connect(&FWaitLimit, &QTimer::timeout, this, &TAnnouncer::AnnounceWaiting);
}

TAnnouncer::~TAnnouncer()
{
    QAccessible::removeActivationObserver(this);
}

void TAnnouncer::EventStarts(QEvent::Type type)
{
    FEvent = type;
    FShownWindow = nullptr;
    FFocusedWidget = nullptr;
}

void TAnnouncer::WindowShown(QWidget* window)
{
    FShownWindow = window;
}

void TAnnouncer::WindowHidden(QWidget* window)
{
    if (FWaitingFor == window)
        AnnounceWaiting();
    if (FCarrier && FCarrier->window() == window)
        Release();
}

void TAnnouncer::FocusChanged(QWidget* old, QWidget* now)
{
    // What a click's press focuses is not read anew (see above).
    if (FEvent != QEvent::MouseButtonPress)
        FFocusedWidget = now;
    if (FWaitingFor && now && now->window() == FWaitingFor)
        AnnounceWaiting();
    if (FCarrier && old == FCarrier)
        Release();
}

QWidget* TAnnouncer::Landing() const
{
    if (FShownWindow)
        return FShownWindow->focusWidget() ? FShownWindow->focusWidget() : FShownWindow.data();
    return FFocusedWidget;
}

void TAnnouncer::Say(const QString& sentence, TUrgency urgency, TNotice* notice)
{
    QWidget* landing = Landing();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(notice);
    AnnounceWaiting();
    QWidget* focus = QApplication::focusWidget();
    if (FShownWindow && !(focus && focus->window() == FShownWindow)) {
        FWaiting = sentence;
        FWaitingUrgency = urgency;
        FWaitingFor = FShownWindow;
        FWaitLimit.start();
        return;
    }
    Announce(landing ? landing : (focus ? focus : notice->window()), sentence, urgency);
#else
    Q_UNUSED(urgency);
    // A screen reader asks for what it reads once this event is over, so a
    // description set now is read with the focus it is presenting.
    Release();
    if (landing)
        Carry(landing, sentence);
    else
        notice->Show(sentence);
#endif
}

void TAnnouncer::Announce(QWidget* source, const QString& sentence, TUrgency urgency)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(source, sentence);
    announcement.setPoliteness(urgency == TUrgency::Assertive
                                   ? QAccessible::AnnouncementPoliteness::Assertive
                                   : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(source);
    Q_UNUSED(sentence);
    Q_UNUSED(urgency);
#endif
}

void TAnnouncer::AnnounceWaiting()
{
    FWaitLimit.stop();
    if (FWaiting.isEmpty())
        return;
    const QString sentence = FWaiting;
    FWaiting.clear();
    QWidget* window = FWaitingFor;
    FWaitingFor = nullptr;
    QWidget* focus = QApplication::focusWidget();
    QWidget* source = focus ? focus : window;
    if (source)
        Announce(source, sentence, FWaitingUrgency);
}

QWidget* TAnnouncer::Carrier() const
{
    return FCarrier && FCarrier->accessibleDescription() == FCarried ? FCarrier.data() : nullptr;
}

void TAnnouncer::Carry(QWidget* carrier, const QString& sentence)
{
    FCarrier = carrier;
    FCarried = sentence;
    FCarrierDescription = carrier->accessibleDescription();
    carrier->setAccessibleDescription(sentence);
}

void TAnnouncer::Release()
{
    // A description given to the carrier meanwhile is its own now.
    if (FCarrier && FCarrier->accessibleDescription() == FCarried)
        FCarrier->setAccessibleDescription(FCarrierDescription);
    FCarrier = nullptr;
}
