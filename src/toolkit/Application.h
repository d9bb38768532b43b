// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Announcer.h"
#include "Exception.h"
#include "ExitProcs.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TForm;
class TTextSize;
class TColorScheme;

// What the program tells the desktop and the command line about itself;
// the toolkit knows no program of its own. Empty fields are left to Qt.
struct TProgramIdentity {
    // Resource path of the application icon: the taskbar entry's and the
    // main window's.
    QString IconResource;
    // Name of the program's desktop entry, without ".desktop"; a desktop
    // finds the entry (and its icon) by it.
    QString DesktopFileName;
    // What --version prints after the program's name.
    QString Version;
    // What --help prints under its usage line.
    QString Description;
};

// The one application object: owns the windows, runs the event loop and
// reports exceptions that escape an event.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // Qt takes its own options (-platform, -style, -reverse, ...) out of
    // argc and argv and keeps referring to both: argc must outlive the
    // object. The identity holds from the moment the object exists, before
    // any window is created.
    TApplication(int& argc, char** argv, const TProgramIdentity& identity = {});
    // Destroys the windows first, see DestroyForms.
    ~TApplication() override;

    void Initialize() { }

    // Creates a window into reference, built with the arguments given (none
    // for the program's own windows); the first window created becomes the
    // main window. On failure the reference stays empty and the exception
    // goes on.
    template <class TWindow, class... Arguments>
    void CreateForm(TWindow*& reference, Arguments&&... arguments)
    {
        reference = nullptr;
        // Held here until the application has taken it, so that a window
        // whose registration fails is destroyed again.
        auto window = std::make_unique<TWindow>(std::forward<Arguments>(arguments)...);
        AdoptForm(window.get());
        reference = window.release();
    }
    // Hides and destroys the windows, the last created first: the secondary
    // windows belong to the main window, which goes last.
    void DestroyForms();

    // Shows the main window and processes events until terminated.
    int Run();
    // Posts the quit request; the loop ends when it is taken from the queue.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // The error box: the message as text, the title as caption, stop icon,
    // one OK button, modal for the whole application. It stands over the
    // active window of the program, else over the main window, and that
    // window is active again once the box is dismissed.
    void ShowException(const Exception& error);
    // Called inside a catch block: drops EAbort silently and shows any other
    // exception in the error box, one of no known kind with a plain message.
    //
    // Two nets call it, and nothing else catches:
    // - the handler's (TForm::OnEvent): an event handler of a window, bound
    //   to a control's signal, runs inside it; what the handler throws is
    //   shown right there, before the control's own code goes on, so no
    //   exception unwinds through Qt;
    // - notify's: around each delivery of an event, for whatever leaves an
    //   event anywhere else (an event handler a window overrides, a queued
    //   call). Qt's own code between the throw and notify is unwound then.
    void HandleException();

    // Whether an event is being handled now.
    bool HandlingEvent() const;
    // From the windows, inside an event: a hidden window has been shown; it
    // is activated when the event is over, unless another one is shown
    // after it. A window shown and at once covered by another would take
    // the focus for a moment only, and a screen reader would start reading
    // it and be cut short.
    void NoteShown(TForm* form);
    // From the windows, as one is to be shown: whether it waits instead,
    // because it is shown from a menu that has yet to give the focus back
    // (see the definition); it is shown a moment after the focus is back,
    // within two thirds of a second. ForgetHeldBack: it is not to be shown
    // after all.
    bool HoldsBackShow(TForm* form);
    void ForgetHeldBack(TForm* form);
    // From the windows: a window has become active.
    void NoteActivated(TForm* form);
    // From the windows: a shown window is about to be hidden. When it is the
    // active one, the window shown or active before it is activated first,
    // as the window manager would fall back to it had every shown window
    // been active; the hidden one was not active then, and the focus moves
    // only once.
    void NoteHidden(TForm* form);
    // Tells screen readers the outcome of events (see TForm::Announce);
    // none while the application object is still being built or destroyed.
    TAnnouncer* Announcer();

    TForm* MainForm() const { return FMainForm; }
    // How many times larger than the stored layouts the desktop wants text
    // (see TTextSize); every window and the font follow it as it changes.
    double TextSize() const;
    // The executable's file name without directory, cut at its first dot,
    // every character after the first in lower case.
    QString Title() const { return FTitle; }
    static QString TitleFromPath(const QString& path);

    // The second exception net (see HandleException).
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    struct TParts;

    void AdoptForm(TForm* form);
    void ShowHeldBack();

    void ApplyTextSize();
    void FollowThemeFont();
    void ApplyColorScheme();

    QString FTitle;
    TTextSize* FTextSize = nullptr;
    bool FThemeFontPending = false;
    // The platform theme's palette, and whether the game has put its own
    // over it because the desktop asks for a scheme the theme does not give.
    QPalette FDesktopPalette;
    bool FOwnPalette = false;
    TColorScheme* FColorScheme = nullptr;
    TForm* FMainForm = nullptr;
    std::vector<QPointer<TForm>> FForms;
    bool FTerminated = false;
    // What notify and the windows work with: built once Qt's application
    // object is whole, and gone before it is taken down. Building them may
    // already send events (Qt 6.8 builds its accessibility bridge when the
    // announcer first asks whether a screen reader listens), and notify
    // reaches them only while they exist, so no event finds them half made.
    std::unique_ptr<TParts> FParts;
};

// The process-wide application object; set while it exists.
extern TApplication* Application;

// The start-up and the end around a program's entry routine. The toolkit
// creates the application object before entry runs and registers its
// shut-down among the exit routines: it destroys the windows, then the
// application object. When entry returns, the process exit runs with its
// status, exactly as when the program calls Halt itself.
//
// An exception that leaves the application object's constructor or the
// entry (inside the event loop every event has its own net, see
// HandleException) ends the program with one line on stderr ("NAME:
// cannot start: WHAT") and status 1; the exit routines run as at any end,
// so the windows made so far are destroyed.
[[noreturn]] void RunProgram(int& argc, char** argv, const TProgramIdentity& identity,
                             const std::function<int()>& entry);
