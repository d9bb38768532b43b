// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Announcer.h"
#include "StoredLayout.h"

#include <QAccessible>
#include <QFont>
#include <QMainWindow>
#include <QSize>

#include <functional>

class QCloseEvent;
class QMoveEvent;
class QResizeEvent;

// How a window is framed: the main window has an ordinary resizable frame,
// the secondary windows a fixed dialog frame with a caption and close box.
enum class TBorderStyle { bsSizeable, bsDialog };

// Base of every window. Controls live on the central widget, which is the
// client area; the layout is stored in the window's Designer form.
class TForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm(TBorderStyle borderStyle = TBorderStyle::bsSizeable);

    bool Visible() const { return isVisible(); }
    // true shows the window in its normal state and activates it; false hides
    // it. Setting the value it already has does nothing, so a visible window
    // covered by another one is not raised. Of the windows shown while one
    // event is handled, only the last is activated, once the event is over:
    // the others would only hold the focus for a moment (see
    // TApplication::NoteShown).
    void SetVisible(bool value);
    // Raises the window and asks for the focus, where the platform lets
    // programs do so.
    void Activate();

    // Tells a screen reader the outcome of the event this window's handler
    // is handling, in one utterance after whatever the event has it read
    // first (see TAnnouncer), while an assistive technology listens.
    void Announce(const QString& sentence, TUrgency urgency = TUrgency::Polite);
    // What a control of this window says of itself (its accessible
    // description), read with it. When it changes while the control has the
    // focus, it is also told as an answer.
    void Describe(QWidget* control, const QString& description);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    TBorderStyle BorderStyle() const { return FBorderStyle; }

    // What the window is to a screen reader: the main window (the default
    // for a sizeable frame), a dialog (for a dialog frame), or an alert. A
    // dialog or alert is read whole as it appears: its accessible
    // description, or its labels.
    QAccessible::Role AccessibleRole() const { return FAccessibleRole; }
    void SetAccessibleRole(QAccessible::Role role) { FAccessibleRole = role; }

    // "MS Sans Serif" at 8 points for 96 dpi, times the desktop's text size;
    // where the desktop lacks it, fontconfig falls back to its sans serif.
    static QFont FormFont(double textSize = 1);

    // Draws the window at a text size, as a whole: its client size, the
    // place and size of every control and the outer size, each scaled from
    // the stored layout (1 is the stored layout). The font is the
    // application's.
    void ScaleTo(double textSize);
    double TextSize() const { return FTextSize; }

protected:
    // Binds a control's signal to one of this window's event handlers. The
    // handler runs under the application's exception handling right where it
    // is called, so an exception it raises never unwinds through the
    // toolkit's own code.
    template <class Sender, class Signal, class Window>
    void OnEvent(Sender* sender, Signal signal, void (Window::*handler)())
    {
        auto* window = static_cast<Window*>(this);
        connect(sender, signal, this,
                [window, handler] { RunHandler([&] { (window->*handler)(); }); });
    }
    template <class Sender, class Signal, class Handler>
    void OnEvent(Sender* sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [handler] { RunHandler(handler); });
    }

    // To be called by each window once its stored layout is set up: places
    // the window where the platform lets programs place windows, keeps the
    // layout as stored and draws it at the application's text size, fixes a
    // dialog's client size, and notes the outer size if the layout stores
    // one (the properties OuterWidth and OuterHeight).
    void ApplyStoredFrame();
    // Called once the controls stand where the text size puts them, before
    // the window takes its new size (the window's own size, frame left
    // out): a window that sizes anything by its controls does it here.
    virtual void StoredLayoutScaled(QSize /*size*/) { }

    // The main window's close request ends the application; any other
    // window is only hidden.
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static void RunHandler(const std::function<void()>& handler);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    void GiveHeldDescription(QWidget* control);
#endif
    void ApplyOuterSize();
    // The first control of the window's tab order.
    QWidget* FirstControl() const;

    TBorderStyle FBorderStyle;
    QAccessible::Role FAccessibleRole;
    // The stored size frame included: it can only be applied once the frame
    // is known, which may be after the window manager has framed the window.
    QSize FOuterSize;
    bool FOuterSizePending = false;
    // The layout as stored, and the text size it is drawn at.
    TStoredLayout FLayout;
    QSize FStoredSize;
    QSize FStoredOuterSize;
    double FTextSize = 1;
};
