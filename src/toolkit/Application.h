#pragma once

#include "Exception.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <vector>

class TForm;

// The one application object: owns the windows, runs the event loop and
// reports exceptions that escape an event.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // Only the program's path reaches Qt: the program reads no command line.
    explicit TApplication(const char* programPath);
    ~TApplication() override;

    void Initialize() { }

    // Creates a window into reference; the first window created becomes the
    // main window. On failure the reference stays empty and the exception
    // goes on.
    template <class TWindow> void CreateForm(TWindow*& reference)
    {
        reference = nullptr;
        auto* window = new TWindow();
        reference = window;
        AdoptForm(window);
    }

    // Shows the main window and processes events until terminated.
    int Run();
    // Posts the quit request; the loop ends when it is taken from the queue.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // The error box: the message as text, the title as caption, stop icon,
    // one OK button, modal for the whole application.
    void ShowException(const Exception& error);
    // Called inside a catch block: drops EAbort silently and shows any other
    // exception in the error box.
    void HandleException();

    TForm* MainForm() const { return FMainForm; }
    // The executable's file name without directory, cut at its first dot,
    // every character after the first in lower case.
    QString Title() const { return FTitle; }
    static QString TitleFromPath(const QString& path);

    // Exceptions leaving an event are caught here, around each delivery; the
    // windows' own handlers already catch theirs where they are called.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void AdoptForm(TForm* form);

    QString FTitle;
    TForm* FMainForm = nullptr;
    std::vector<QPointer<TForm>> FForms;
    bool FTerminated = false;
};

// The process-wide application object; set while it exists.
extern TApplication* Application;

// Ends the process at once with the given status, from wherever it is called.
[[noreturn]] void Halt(int status);
