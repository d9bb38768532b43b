// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"

#include <QAccessible>
#include <QApplication>

TNotice::TNotice(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("Notice"));
    // Nothing to see, click or focus: it takes no room, paints nothing and
    // is in no tab order.
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Hidden for good, or it would appear, empty, with its window.
    hide();
}

void TNotice::Show(const QString& sentence)
{
    setAccessibleName(sentence);
    // Every sentence appears anew, the same one twice in a row too.
    QAccessibleEvent appears(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appears);
    emit Shown(sentence);
}

TAnnouncer::TAnnouncer() : FListening(QAccessible::isActive())
{
    QAccessible::installActivationObserver(this);
    connect(qApp, &QApplication::focusChanged, this, &TAnnouncer::FocusChanged);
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
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)
        FFocusedByPress = nullptr;
}

void TAnnouncer::WindowShown(QWidget* window)
{
    FShownWindow = window;
}

void TAnnouncer::WindowHidden(QWidget* window)
{
    if (window == FCarrier)
        Release();
}

void TAnnouncer::FocusChanged(QWidget* old, QWidget* now)
{
    FFocusedWidget = now;
    if (FEvent == QEvent::MouseButtonPress)
        FFocusedByPress = now;
    // A window keeps its sentence while it is open: the desktop may hand
    // the focus to and fro as windows appear.
    if (FCarrier && old == FCarrier && !FCarrier->isWindow())
        Release();
}

void TAnnouncer::Release()
{
    if (FCarrier)
        FCarrier->setAccessibleDescription(FCarrierDescription);
    FCarrier = nullptr;
}

void TAnnouncer::Say(const QString& sentence, TNotice* notice)
{
    // A screen reader asks for what it reads once this event is over, so a
    // description set now is read with the focus it is presenting.
    Release();
    QWidget* carrier = FShownWindow ? FShownWindow.data() : FFocusedWidget.data();
    if (!carrier && FEvent == QEvent::MouseButtonRelease)
        carrier = FFocusedByPress;
    FFocusedByPress = nullptr;
    if (!carrier) {
        notice->Show(sentence);
        return;
    }
    FCarrier = carrier;
    FCarrierDescription = carrier->accessibleDescription();
    carrier->setAccessibleDescription(sentence);
}
