// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Platform.h"

#include "OwnFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLatin1String>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#if QT_VERSION < QT_VERSION_CHECK(6, 4, 3)
#include <QLibraryInfo>
#include <QPlatformSurfaceEvent>
#include <QSet>
#include <QVersionNumber>
#include <qpa/qplatformwindow.h>

#include <dlfcn.h>
#endif

namespace {

// What Platform puts in place for one windowing system or Qt version, told
// at info level (QT_LOGGING_RULES="tikmar.platform.info=true"); a
// workaround that cannot be put in place where it is needed is a warning.
Q_LOGGING_CATEGORY(lcPlatform, "tikmar.platform", QtWarningMsg)

bool IsWayland()
{
    // "wayland", "wayland-egl", ...: the same protocol whatever the buffers.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool FramesGuarded = true;

#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
// Qt 6.7's Wayland client stopped holding windows to their size limits
// (qtwayland 36098d43, QTBUG-120035): a compositor's size reaches the widget
// as it is. Takes the fixed size back once the resize is over; the
// compositor then fits its frame to the window again.
class TFixedSizeKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Resize && window
            && window->minimumSize() == window->maximumSize()
            && window->size() != window->minimumSize()) {
            QMetaObject::invokeMethod(
                window, [window] { window->resize(window->minimumSize()); }, Qt::QueuedConnection);
        }
        return false;
    }
};
#endif

#if QT_VERSION < QT_VERSION_CHECK(6, 4, 3)
// Qt 6.4.0 to 6.4.2's Wayland client (fixed in 6.4.3) destroys a window's
// pending frame callback on hide without the lock its frame-event thread
// takes to destroy the same callback when the compositor answers the frame:
// when both meet, the program aborts in libwayland ("wl_proxy_unref:
// Assertion") or destroys a locked mutex. So, just before any window is
// hidden (Qt announces it before it hides the platform window), the main
// thread waits with Qt's own frame wait until the frame in flight has been
// answered and its callback released; with no frame in flight it returns at
// once. The wait is an exported member of the Wayland client library, found
// at run time, so that nothing links against the library.
using TFrameWait = bool (*)(QObject* waylandWindow, int timeoutMs);
// A compositor answers a frame at its next repaint (17 ms at 60 Hz); one that
// does not show the window may never answer, and Qt then gives up as here.
constexpr int FrameWaitLimitMs = 100;

TFrameWait FrameWait()
{
    static const TFrameWait wait = []() -> TFrameWait {
        if (!IsWayland() || QLibraryInfo::version() >= QVersionNumber(6, 4, 3))
            return nullptr;
        void* library = dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!library) {
            qCWarning(lcPlatform, "No frame guard: Qt's Wayland client is not loaded (%s)",
                      dlerror());
            return nullptr;
        }
        auto* found = reinterpret_cast<TFrameWait>(
            dlsym(library, "_ZN15QtWaylandClient14QWaylandWindow16waitForFrameSyncEi"));
        if (!found)
            qCWarning(lcPlatform, "No frame guard: Qt's frame wait was not found (%s)", dlerror());
        return found;
    }();
    return wait;
}

void LetFrameLand(const QWindow* window)
{
    // The Wayland window object is a QObject first: its QObject is the object.
    QPlatformWindow* platformWindow = window->handle();
    auto* object = platformWindow ? dynamic_cast<QObject*>(platformWindow) : nullptr;
    if (object && object->inherits("QtWaylandClient::QWaylandWindow"))
        FrameWait()(object, FrameWaitLimitMs);
}

void BeforeHide(const QWindow* window)
{
    if (!FramesGuarded)
        return;
    // Hiding a window hides its open popups with it, unannounced.
    for (const QWindow* other : QGuiApplication::allWindows()) {
        if (other != window && other->type() == Qt::Popup && other->isVisible())
            LetFrameLand(other);
    }
    LetFrameLand(window);
}

// Watches every window from the moment it has a platform window.
class THideGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::PlatformSurface)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (window
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceCreated
            && !FWatched.contains(window)) {
            FWatched.insert(window);
            connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
                if (!visible)
                    BeforeHide(window);
            });
            connect(window, &QObject::destroyed, this, [this, window] { FWatched.remove(window); });
        }
        return false;
    }

private:
    QSet<const QObject*> FWatched;
};
#endif

}  // namespace

bool Platform::PlacesWindows()
{
    return !IsWayland();
}

bool Platform::ActivatesWindows()
{
    return !IsWayland();
}

bool Platform::RaisesWindows()
{
    return ActivatesWindows() && QGuiApplication::platformName() != QLatin1String("offscreen");
}

bool Platform::ProgramDrawsFrame(const QWindow* shownWindow)
{
    // Qt decides on its frame when the window is shown: margins then mean
    // its own, none mean the compositor's.
    return IsWayland() && shownWindow && shownWindow->isVisible()
        && !shownWindow->frameMargins().isNull();
}

std::optional<QMargins> Platform::KnownFrame(const QWindow* shownWindow)
{
    const QMargins frame = shownWindow ? shownWindow->frameMargins() : QMargins();
    if (!frame.isNull() || IsWayland())
        return frame;
    return std::nullopt;
}

void Platform::FrameDialog(QWidget* dialog, const QWidget* mainWindow)
{
    if (dialog->findChild<TOwnFrame*>(QString(), Qt::FindDirectChildrenOnly)
        || !ProgramDrawsFrame(mainWindow->windowHandle()))
        return;
    TOwnFrame::Install(dialog);
}

void Platform::KeepFixedSize(QWidget* window)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    if (IsWayland()) {
        window->installEventFilter(new TFixedSizeKeeper(window));
        qCInfo(lcPlatform, "%s keeps its fixed size whatever size the compositor gives it",
               qPrintable(window->objectName()));
    }
#else
    Q_UNUSED(window);
#endif
}

void Platform::GuardHides(QObject* application)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 3)
    if (FrameWait()) {
        application->installEventFilter(new THideGuard(application));
        qCInfo(lcPlatform,
               "Frame guard on: every window waits for its frame in flight before "
               "it is hidden (Qt %s)",
               qVersion());
    }
#else
    Q_UNUSED(application);
#endif
}

void Platform::GuardFrames(bool on)
{
    FramesGuarded = on;
}
