// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Accessibility.h"
#include "Announcer.h"
#include "Form.h"
#include "Platform.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMetaObject>

#include <algorithm>

TApplication* Application = nullptr;

struct TApplication::TParts {
    // Without a parent: its going sends the application no event.
    TAnnouncer Announcer;
    int EventDepth = 0;
    QPointer<TForm> ToActivate;
    // Shown windows, the one shown or active last at the back.
    std::vector<QPointer<TForm>> ActivationOrder;
};

namespace {

// QApplication keeps references to its argc and argv for its whole life.
int ProgramArgc = 1;
char* ProgramArgv[] = {nullptr, nullptr};

int& ProgramArguments(const char* programPath)
{
    static QByteArray storedPath;
    storedPath = programPath ? QByteArray(programPath) : QByteArray("");
    ProgramArgv[0] = storedPath.data();
    ProgramArgc = 1;
    return ProgramArgc;
}

// The toolkit's exit routine: the windows, then the application object.
void ShutDownToolkit()
{
    if (!Application)
        return;
    Application->DestroyForms();
    delete Application;
}

}  // namespace

void RunProgram(const char* programPath, const TProgramIdentity& identity,
                const std::function<int()>& entry)
{
    // Owned by the toolkit from here on: its shut-down destroys it.
    Application = new TApplication(programPath, identity);
    AddExitProc(ShutDownToolkit);
    Halt(entry());
}

TApplication::TApplication(const char* programPath, const TProgramIdentity& identity)
    : QApplication(ProgramArguments(programPath), ProgramArgv)
{
    Application = this;
    Accessibility::Install();
    Platform::InstallWorkarounds(this);
    // Only the main window's close request ends the program.
    setQuitOnLastWindowClosed(false);
    // One font for everything, menus and the error box included: loading
    // Qt's default face as well would cost start-up time for nothing.
    setFont(TForm::FormFont());
    if (!identity.IconResource.isEmpty())
        setWindowIcon(QIcon(identity.IconResource));
    if (!identity.DesktopFileName.isEmpty())
        setDesktopFileName(identity.DesktopFileName);
    FTitle = TitleFromPath(applicationFilePath());
    if (FTitle.isEmpty())
        FTitle = TitleFromPath(QString::fromLocal8Bit(ProgramArgv[0]));
    setApplicationName(FTitle);
    FParts = std::make_unique<TParts>();
}

TApplication::~TApplication()
{
    DestroyForms();
    // reset() lets go of the parts before it destroys them.
    FParts.reset();
    if (Application == this)
        Application = nullptr;
}

bool TApplication::HandlingEvent() const
{
    return FParts && FParts->EventDepth > 0;
}

TAnnouncer* TApplication::Announcer()
{
    return FParts ? &FParts->Announcer : nullptr;
}

void TApplication::DestroyForms()
{
    while (!FForms.empty()) {
        const QPointer<TForm> form = FForms.back();
        FForms.pop_back();
        if (form) {
            form->hide();
            delete form.data();
        }
    }
    FMainForm = nullptr;
}

QString TApplication::TitleFromPath(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void TApplication::AdoptForm(TForm* form)
{
    FForms.emplace_back(form);
    if (!FMainForm)
        FMainForm = form;
}

void TApplication::NoteShown(TForm* form)
{
    if (!FParts)
        return;
    FParts->ToActivate = form;
    NoteActivated(form);
    FParts->Announcer.WindowShown(form);
}

void TApplication::NoteActivated(TForm* form)
{
    if (!FParts)
        return;
    std::vector<QPointer<TForm>>& order = FParts->ActivationOrder;
    order.erase(std::remove(order.begin(), order.end(), form), order.end());
    order.emplace_back(form);
}

void TApplication::NoteHidden(TForm* form)
{
    if (!FParts)
        return;
    FParts->Announcer.WindowHidden(form);
    if (!form->isActiveWindow())
        return;
    const std::vector<QPointer<TForm>>& order = FParts->ActivationOrder;
    for (auto next = order.rbegin(); next != order.rend(); ++next) {
        if (*next && *next != form && (*next)->isVisible()) {
            (*next)->Activate();
            return;
        }
    }
}

int TApplication::Run()
{
    if (FMainForm)
        FMainForm->SetVisible(true);
    FTerminated = false;
    const int status = exec();
    FTerminated = true;
    return status;
}

void TApplication::Terminate()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            FTerminated = true;
            quit();
        },
        Qt::QueuedConnection);
}

void TApplication::ShowException(const Exception& error)
{
    // Over the window the player was using, so the window manager places the
    // box over the game and not anywhere on the screen.
    const QPointer<QWidget> active = activeWindow();
    QWidget* owner = active ? active.data() : FMainForm;
    QMessageBox box(QMessageBox::Critical, FTitle, error.Message(), QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
    // Not every window manager hands the focus back to the box's owner.
    if (active && active->isVisible())
        active->activateWindow();
}

void TApplication::HandleException()
{
    try {
        throw;
    } catch (const EAbort&) {
        // Silent by design.
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        // Not of our family, but still better reported than fatal.
        ShowException(Exception(QString::fromUtf8(error.what())));
    } catch (...) {
        // Nothing to read from it; letting it go on would end the program
        // through Qt's frames.
        ShowException(Exception(QStringLiteral("Nastala neočekávaná chyba.")));
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Before the parts exist and once they are gone, events are only
    // delivered.
    TParts* parts = FParts.get();
    if (parts) {
        if (parts->EventDepth == 0)
            parts->Announcer.EventStarts(event->type());
        ++parts->EventDepth;
    }
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        HandleException();
    }
    // The parts may have gone inside the event (Halt from a handler ends
    // the process there, and never comes back here).
    parts = FParts.get();
    if (!parts)
        return handled;
    --parts->EventDepth;
    if (parts->EventDepth == 0 && parts->ToActivate) {
        TForm* shown = parts->ToActivate;
        parts->ToActivate = nullptr;
        shown->Activate();
    }
    return handled;
}
