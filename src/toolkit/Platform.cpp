// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Platform.h"

#include "OwnFrame.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QEvent>
#include <QGuiApplication>
#include <QLatin1String>
#include <QLoggingCategory>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#if QT_VERSION < QT_VERSION_CHECK(6, 4, 3)
#include <QLibraryInfo>
#include <QPlatformSurfaceEvent>
#include <QSet>
#include <QVersionNumber>
#endif

#include <dlfcn.h>
#include <link.h>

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

// Qt's Wayland client, when the program is a Wayland client: loaded by Qt,
// found at run time so that nothing links against it.
void* WaylandClient()
{
    return dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
}

// The Wayland window behind a shown window, as a QObject (its first base),
// or null.
QObject* WaylandWindow(const QWindow* window)
{
    QPlatformWindow* platformWindow = window ? window->handle() : nullptr;
    auto* object = platformWindow ? dynamic_cast<QObject*>(platformWindow) : nullptr;
    return object && object->inherits("QtWaylandClient::QWaylandWindow") ? object : nullptr;
}

// The shadow of the frame Qt draws around a Wayland window (Qt 6.8's GNOME
// frame has one, 10 pixels each side): the part of its frame margins
// outside the window geometry it gives the compositor, which Qt's Wayland
// window keeps (windowContentGeometry, in its surface's pixels).
QMargins Shadow(const QWindow* window)
{
    using TContentGeometry = QRect (*)(const QObject* waylandWindow);
    static const TContentGeometry contentGeometry = []() -> TContentGeometry {
        void* library = WaylandClient();
        auto* found = library
            ? reinterpret_cast<TContentGeometry>(dlsym(library,
                                                       "_ZNK15QtWaylandClient14QWaylandWindow21"
                                                       "windowContentGeometryEv"))
            : nullptr;
        if (!found)
            qCWarning(lcPlatform,
                      "Frame shadows are taken for part of the frame: Qt's Wayland window "
                      "geometry was not found (%s)",
                      library ? dlerror() : "no Wayland client");
        return found;
    }();
    QObject* waylandWindow = WaylandWindow(window);
    if (!waylandWindow || !contentGeometry)
        return {};
    const QPlatformWindow* platformWindow = window->handle();
    const QRect content = contentGeometry(waylandWindow);
    const QSize surface
        = platformWindow->geometry().marginsAdded(platformWindow->frameMargins()).size();
    const QMargins shadow(content.left(), content.top(), surface.width() - content.right() - 1,
                          surface.height() - content.bottom() - 1);
    // From the surface's pixels to the window's (QT_SCALE_FACTOR).
    const qreal scale = window->devicePixelRatio() / platformWindow->devicePixelRatio();
    return {qRound(shadow.left() / scale), qRound(shadow.top() / scale),
            qRound(shadow.right() / scale), qRound(shadow.bottom() / scale)};
}

// Whether the frame Qt draws is its GNOME frame ("adwaita"): the decoration
// plugin Qt loaded for the windows it has framed.
bool QtDrawsGnomeFrame()
{
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QLatin1String name(info->dlpi_name ? info->dlpi_name : "");
            if (name.endsWith(QLatin1String("/wayland-decoration-client/libadwaita.so")))
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

// GNOME's button layout as Qt's GNOME frame reads it: from the desktop's
// settings portal. Empty where there is none, and then Qt's frame has no
// buttons at all.
QString GnomeButtonLayout()
{
    using TSettings = QMap<QString, QVariantMap>;
    qDBusRegisterMetaType<TSettings>();
    constexpr int PortalTimeoutMs = 2000;
    const QString group = QStringLiteral("org.gnome.desktop.wm.preferences");
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("ReadAll"));
    call << QStringList{group};
    const QDBusMessage reply
        = QDBusConnection::sessionBus().call(call, QDBus::Block, PortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const auto settings = qdbus_cast<TSettings>(reply.arguments().constFirst());
    return settings.value(group).value(QStringLiteral("button-layout")).toString();
}

// Whether Qt's own frame gives a dialog what it wants (see FrameDialog);
// decided once, at the first dialog, when the main window has been framed.
bool QtFramesDialogs()
{
    static const bool frames = [] {
        if (!QtDrawsGnomeFrame())
            return false;
        const QString layout = GnomeButtonLayout();
        const bool alone = Platform::CloseBoxAlone(layout);
        qCInfo(lcPlatform, "Dialogs are framed %s: GNOME's button layout is \"%s\"",
               alone ? "by Qt's GNOME frame" : "by their own", qPrintable(layout));
        return alone;
    }();
    return frames;
}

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
        void* library = WaylandClient();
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
    if (QObject* waylandWindow = WaylandWindow(window))
        FrameWait()(waylandWindow, FrameWaitLimitMs);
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

// Closes the open menus when a click comes while the pointer is in a window
// that is neither a menu nor the window the menu belongs to, and keeps the
// click from the menu (see Platform::GuardPopups). Qt hands such a click to
// the menu (Qt 6.8 before the window sees it, Qt 6.4 from the window), so
// the window the pointer is in is told by where the pointer last entered.
class TPopupGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        switch (event->type()) {
        case QEvent::Enter:
            FPointerWindow = window;
            break;
        case QEvent::Leave:
            if (FPointerWindow == window)
                FPointerWindow = nullptr;
            break;
        case QEvent::MouseButtonPress:
            return ClickedElsewhere() && CloseMenus();
        default:
            break;
        }
        return false;
    }

private:
    bool ClickedElsewhere() const
    {
        const QWidget* menu = QApplication::activePopupWidget();
        const QWindow* menuWindow = menu ? menu->windowHandle() : nullptr;
        return menuWindow && FPointerWindow && FPointerWindow->type() != Qt::Popup
            && FPointerWindow != menuWindow->transientParent();
    }

    static bool CloseMenus()
    {
        // Closing a menu makes the one below it the active popup, if any.
        for (QWidget* open = QApplication::activePopupWidget(); open;) {
            open->close();
            QWidget* next = QApplication::activePopupWidget();
            open = next != open ? next : nullptr;
        }
        return true;
    }

    QPointer<QWindow> FPointerWindow;
};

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
    if (IsWayland())
        return frame.isNull() ? frame : frame - Shadow(shownWindow);
    if (!frame.isNull())
        return frame;
    return std::nullopt;
}

void Platform::FrameDialog(QWidget* dialog, const QWidget* mainWindow)
{
    if (dialog->findChild<TOwnFrame*>(QString(), Qt::FindDirectChildrenOnly)
        || !ProgramDrawsFrame(mainWindow->windowHandle()) || QtFramesDialogs())
        return;
    TOwnFrame::Install(dialog);
}

bool Platform::CloseBoxAlone(const QString& gnomeButtonLayout)
{
    const QStringList sides = gnomeButtonLayout.split(QLatin1Char(':'));
    if (sides.size() != 2)
        return false;
    const QString close = QStringLiteral("close");
    const QStringList buttons
        = (sides[0].contains(close) ? sides[0] : sides[1]).split(QLatin1Char(','));
    return buttons.contains(close) && !buttons.contains(QStringLiteral("minimize"))
        && !buttons.contains(QStringLiteral("maximize"));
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

void Platform::GuardPopups(QObject* application)
{
    if (!IsWayland())
        return;
    application->installEventFilter(new TPopupGuard(application));
    qCInfo(lcPlatform, "A click in another window closes the open menus first");
}
