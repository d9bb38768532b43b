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

#include <memory>

class TAnswers;

// How urgent an answer is: a polite one waits until the screen reader has
// said what it is saying, an assertive one may cut that short.
enum class TUrgency { Polite, Assertive };

// Tells a screen reader the outcome of the event being handled (the
// answer), in one utterance that nothing else cuts short. A screen reader
// reads what takes the focus first, and a new focus cuts short whatever it
// was saying; so the answer comes after what the event has the screen
// reader read: the window the event shows (read whole, then the control
// that takes its focus), or the control the event moves the focus to. (A
// click moves the focus too, but a screen reader follows the pointer there
// without reading the control anew, Orca 43 not at all: a click's answer
// is told at once.)
// How the answer gets there depends on Qt (TAnswers):
// - With Qt 6.8 and later the answer is Qt's announcement, made from the
//   control with the focus: at once where the focus stays or has already
//   moved, once the focus is in it where the event shows a window.
// - Before 6.8 there are no announcements, and a change of the focused
//   control's description or name does not serve (Qt 6.4's bridge sends it
//   without its text): the answer rides on the control that takes the
//   focus, as its description, read after its name; where the focus stays,
//   the window's notice says it at once. The control carries the answer
//   until the focus leaves it, then says its own again.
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

    // The answer to the event being handled, from a handler of `window`.
    void Say(const QString& sentence, TUrgency urgency, QWidget* window);

private:
    // Looks at the answers, in tests.
    friend struct TAnnouncerProbe;

    void FocusChanged(QWidget* old, QWidget* now);
    // Where the focus lands with this event: the control that takes the
    // focus of a window it shows, or the control it has focused; none where
    // the focus stays.
    QWidget* Landing() const;

    bool FListening;
    QEvent::Type FEvent = QEvent::None;
    QPointer<QWidget> FShownWindow;
    QPointer<QWidget> FFocusedWidget;
    std::unique_ptr<TAnswers> FAnswers;
};
