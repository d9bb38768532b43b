// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt 6.4.0 to 6.4.2's Wayland client (fixed in 6.4.3, qtwayland review
// 445585) destroys a window's pending frame callback on hide without the lock
// its frame-event thread takes to destroy the same callback when the
// compositor answers the frame: when both meet, the program aborts in
// libwayland ("wl_proxy_unref: Assertion") or destroys a locked mutex. So,
// just before any window is hidden (Qt announces it before it hides the
// platform window), the main thread waits with Qt's own frame wait until the
// frame in flight has been answered and its callback released; with no frame
// in flight it returns at once. Built for those Qt versions only.

#include "Wayland.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPlatformSurfaceEvent>
#include <QSet>
#include <QVersionNumber>
#include <QWindow>
#include <qpa/qplatformwindow.h>

// Qt's Wayland window, of which only its frame wait is called. Debian 12,
// the one release with these Qt versions, ships no private headers for Qt's
// Wayland client (qt6-wayland-dev 6.4.2-1 has none), so the member is
// declared here as Qt 6.4 exports it; the linker checks it against the
// library.
namespace QtWaylandClient {
class QWaylandWindow {
public:
    bool waitForFrameSync(int timeout);
};
}  // namespace QtWaylandClient

namespace {

// A compositor answers a frame at its next repaint (17 ms at 60 Hz); one that
// does not show the window may never answer, and Qt then gives up as here.
constexpr int FrameWaitLimitMs = 100;

void LetFrameLand(const QWindow* window)
{
    // The Wayland window is a QObject first (Qt's native interface), so the
    // object and the window share their address.
    QPlatformWindow* platformWindow = window->handle();
    auto* object = platformWindow ? dynamic_cast<QObject*>(platformWindow) : nullptr;
    if (object && object->inherits("QtWaylandClient::QWaylandWindow"))
        reinterpret_cast<QtWaylandClient::QWaylandWindow*>(object)->waitForFrameSync(
            FrameWaitLimitMs);
}

void BeforeHide(const QWindow* window)
{
    // Hiding a window hides its open popups with it, unannounced.
    for (const QWindow* other : QGuiApplication::allWindows()) {
        if (other != window && other->type() == Qt::Popup && other->isVisible())
            LetFrameLand(other);
    }
    LetFrameLand(window);
}

// Watches every window from the moment it has a platform window. Deleting
// it takes the guard away (the stress suite does, to show what it prevents).
class THideGuard final : public QObject {
public:
    explicit THideGuard(QObject* parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("FrameGuard"));
    }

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
            connect(window, &QWindow::visibleChanged, this, [window](bool visible) {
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

}  // namespace

void InstallFrameGuard(QApplication* application)
{
    // A build for those Qt versions may run on a mended library.
    if (!Platform::IsWayland() || QLibraryInfo::version() >= QVersionNumber(6, 4, 3))
        return;
    application->installEventFilter(new THideGuard(application));
    qCInfo(lcPlatform,
           "Frame guard on: every window waits for its frame in flight before it is hidden (Qt %s)",
           qVersion());
}
