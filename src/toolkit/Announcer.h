// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// An invisible notification of its window, one for every window: a screen
// reader speaks a notification as it appears, so it appears anew for every
// sentence. It only tells that it appears, and stays hidden: shown and
// hidden for real, it would have the window laid out and painted again for
// every sentence.
class TNotice : public QWidget {
    Q_OBJECT

public:
    explicit TNotice(QWidget* window);

    void Show(const QString& sentence);

signals:
    void Shown(const QString& sentence);
};

// Tells a screen reader the outcome of the event being handled, in one
// utterance that nothing else cuts short. A screen reader reads what takes
// the focus, and a new focus cuts short whatever it was saying; so:
// - when the event has shown a window, which takes the focus next and is
//   read whole, the sentence goes with that window (as its description);
// - when the event has moved the focus (the menu closing, or the press of
//   the click on another control), the sentence goes with the newly
//   focused control;
// - otherwise the notice of the window whose handler speaks says it at once.
// A control keeps the sentence until the focus leaves it, a window until it
// is hidden, and either until the next sentence.
//
// Qt 6.4 has no announcement of its own, and a change of the focused
// control's description or name does not serve: its bridge sends such
// changes without the text, so screen readers say nothing.
class TAnnouncer : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    TAnnouncer();
    ~TAnnouncer() override;

    // Whether an assistive technology listens: Qt says so when one starts
    // or ends. Nothing is said while none does.
    bool Listening() const { return FListening; }
    void accessibilityActiveChanged(bool active) override { FListening = active; }

    // From the application object: an event from outside starts.
    void EventStarts(QEvent::Type type);
    // From the windows: a hidden window has been shown; a shown one hidden.
    void WindowShown(QWidget* window);
    void WindowHidden(QWidget* window);

    void Say(const QString& sentence, TNotice* notice);

    // The window or control that holds the last sentence; for tests.
    QWidget* Carrier() const { return FCarrier; }

private:
    void FocusChanged(QWidget* old, QWidget* now);
    void Release();

    bool FListening;
    QEvent::Type FEvent = QEvent::None;
    QPointer<QWidget> FShownWindow;
    QPointer<QWidget> FFocusedWidget;
    // A click moves the focus on the press and clicks on the release.
    QPointer<QWidget> FFocusedByPress;
    QPointer<QWidget> FCarrier;
    QString FCarrierDescription;  // the carrier's own, given back when it is released
};
