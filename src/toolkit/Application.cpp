// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Accessibility.h"
#include "Announcer.h"
#include "ColorScheme.h"
#include "ContrastStyle.h"
#include "Form.h"
#include "GtkBridge.h"
#include "Platform.h"
#include "TextSize.h"
#include "WindowKeys.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

TApplication* Application = nullptr;

struct TApplication::TParts {
    // Without a parent: its going sends the application no event.
    TAnnouncer Announcer;
    int EventDepth = 0;
    QPointer<TForm> ToActivate;
    // Shown from a menu: held back until the focus is back in the window
    // the menu was opened from and a screen reader has had FocusToldIn to
    // take that in, or until FocusBackLimit has passed. One timer for both.
    QPointer<TForm> HeldBack;
    QPointer<QWindow> FocusComingBackTo;
    QTimer ShowTimer;
    bool ShowingHeldBack = false;
    // Shown windows, the one shown or active last at the back.
    std::vector<QPointer<TForm>> ActivationOrder;
};

namespace {

// How long a held-back window waits for the focus to come back at most, and
// how long it waits after that. A screen reader takes events in order of
// kind, a window's activation before a control's focus (Orca does), so a
// window shown with the focus change still queued would be read, then the
// control the focus came back to, then the window again.
constexpr int FocusBackLimit = 500;
constexpr int FocusToldIn = 150;

// The toolkit's exit routine: the windows, then the application object.
void ShutDownToolkit()
{
    if (!Application)
        return;
    Application->DestroyForms();
    delete Application;
}

// The program's file name, as a command-line tool names itself in its
// messages; plain C, for it may have to speak when memory has run out.
const char* ProgramName(int argc, char** argv)
{
    if (argc < 1 || !argv[0])
        return "";
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

// Called inside a catch block.
void ReportStartUpFailure(const char* program)
{
    const char* reason = "unknown error";
    try {
        throw;
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        // Nothing to read from it.
    }
    std::fprintf(stderr, "%s: cannot start: %s\n", program, reason);
}

}  // namespace

void RunProgram(int& argc, char** argv, const TProgramIdentity& identity,
                const std::function<int()>& entry)
{
    const char* const program = ProgramName(argc, argv);
    int status = EXIT_FAILURE;
    try {
        // Qt loads its platform theme as the application object is made.
        GtkBridge::KeepOff();
        // Owned by the toolkit from here on: its shut-down destroys it.
        Application = new TApplication(argc, argv, identity);
        AddExitProc(ShutDownToolkit);
        status = entry();
    } catch (...) {
        // Only start-up gets here: once the event loop runs, every event
        // has its own net. Whatever windows exist go with the shut-down.
        ReportStartUpFailure(program);
    }
    Halt(status);
}

TApplication::TApplication(int& argc, char** argv, const TProgramIdentity& identity)
    : QApplication(argc, argv)
{
    Accessibility::Install();
    Platform::InstallWorkarounds(this);
    installEventFilter(new TWindowKeys(this));
    // Over the desktop's own style; the application owns it.
    setStyle(new TContrastStyle);
    // Only the main window's close request ends the program.
    setQuitOnLastWindowClosed(false);
    // One font for everything, menus and the error box included: loading
    // Qt's default face as well would cost start-up time for nothing. Its
    // size is the desktop's text size, read before the font replaces the
    // platform theme's.
    FTextSize = new TTextSize(this);
    setFont(TForm::FormFont(FTextSize->Factor()));
    connect(FTextSize, &TTextSize::Changed, this, &TApplication::ApplyTextSize);
    // The colours the desktop asks for, where its theme does not give them.
    FDesktopPalette = palette();
    FColorScheme = new TColorScheme(this);
    connect(FColorScheme, &TColorScheme::Changed, this, &TApplication::ApplyColorScheme);
    if (!identity.IconResource.isEmpty())
        setWindowIcon(QIcon(identity.IconResource));
    if (!identity.DesktopFileName.isEmpty())
        setDesktopFileName(identity.DesktopFileName);
    if (!identity.Version.isEmpty())
        setApplicationVersion(identity.Version);
    FTitle = TitleFromPath(applicationFilePath());
    if (FTitle.isEmpty() && argc > 0)
        FTitle = TitleFromPath(QString::fromLocal8Bit(argv[0]));
    setApplicationName(FTitle);
    FParts = std::make_unique<TParts>();
    FParts->ShowTimer.setSingleShot(true);
    connect(&FParts->ShowTimer, &QTimer::timeout, this, &TApplication::ShowHeldBack);
    connect(this, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (now && FParts && FParts->HeldBack && now == FParts->FocusComingBackTo)
            FParts->ShowTimer.start(FocusToldIn);
    });
    // Last: a constructor that fails leaves no application object behind.
    Application = this;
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

double TApplication::TextSize() const
{
    return FTextSize ? FTextSize->Factor() : 1;
}

void TApplication::ApplyTextSize()
{
    const double factor = FTextSize->Factor();
    setFont(TForm::FormFont(factor));
    for (const QPointer<TForm>& form : FForms) {
        if (form)
            form->ScaleTo(factor);
    }
}

void TApplication::ApplyColorScheme()
{
    const QPalette game = GamePalette(FDesktopPalette, FColorScheme->Appearance());
    if (game == FDesktopPalette) {
        // Qt's own again, which follows its theme.
        if (FOwnPalette)
            setPalette(QPalette());
        FOwnPalette = false;
        return;
    }
    setPalette(game);
    FOwnPalette = true;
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

// A menu that closes gives the focus back to the window it was opened from
// only once the windowing system answers, and the action it chose runs
// before that: Qt has no focus window then. Shown at once, the new window
// would be read by a screen reader as it appears, then the window and the
// control the focus comes back to, then the new window again as it takes
// the focus, and a long text would be cut short by the interruption.
bool TApplication::HoldsBackShow(TForm* form)
{
    if (!FParts || FParts->ShowingHeldBack || !HandlingEvent() || focusWindow())
        return false;
    QWidget* active = activeWindow();
    if (!active || active == form)
        return false;
    FParts->HeldBack = form;
    FParts->FocusComingBackTo = active->windowHandle();
    FParts->ShowTimer.start(FocusBackLimit);
    return true;
}

void TApplication::ForgetHeldBack(TForm* form)
{
    if (FParts && FParts->HeldBack == form) {
        FParts->HeldBack = nullptr;
        FParts->ShowTimer.stop();
    }
}

void TApplication::ShowHeldBack()
{
    if (!FParts || !FParts->HeldBack)
        return;
    TForm* form = FParts->HeldBack;
    FParts->HeldBack = nullptr;
    FParts->ShowTimer.stop();
    FParts->ShowingHeldBack = true;
    form->SetVisible(true);
    FParts->ShowingHeldBack = false;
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

bool TApplication::event(QEvent* event)
{
    // A platform theme may put the player's font on the whole application,
    // once the game runs or as the player changes it (qt6ct, Plasma's own),
    // and in more than one call: once it is done, the theme's font gives
    // the text size and the windows take the game's font again.
    if (event->type() == QEvent::ApplicationFontChange && FTextSize && !FThemeFontPending) {
        FThemeFontPending = true;
        QMetaObject::invokeMethod(this, &TApplication::FollowThemeFont, Qt::QueuedConnection);
    }
    return QApplication::event(event);
}

void TApplication::FollowThemeFont()
{
    FThemeFontPending = false;
    FTextSize->Update();
    if (font() != TForm::FormFont(FTextSize->Factor()))
        ApplyTextSize();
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
