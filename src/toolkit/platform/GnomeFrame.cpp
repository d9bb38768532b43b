// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's GNOME frame (Qt 6.5 and later, where the desktop is GNOME and frames
// are left to programs): from Qt 6.8 it casts a shadow, 10 pixels each side,
// that is part of its frame margins but not of the window as the player sees
// it; and it frames a dialog as a dialog wants when GNOME's button layout is
// a close box alone. A lasting difference: other frames Qt draws have
// neither. Built for Qt 6.5 and later.

#include "GnomeButtonLayout.h"
#include "QtFrame.h"
#include "Wayland.h"

#include <QApplication>
#include <QByteArray>
#include <QRect>
#include <QWindow>
#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

namespace {

using QtWaylandClient::QWaylandWindow;

QWaylandWindow* WaylandWindow(const QWindow* window)
{
    return window ? dynamic_cast<QWaylandWindow*>(window->handle()) : nullptr;
}

// Whether Qt frames the window with its GNOME frame ("adwaita", a plugin).
bool WearsGnomeFrame(const QWindow* window)
{
    const QWaylandWindow* waylandWindow = WaylandWindow(window);
    const QObject* decoration = waylandWindow ? waylandWindow->decoration() : nullptr;
    return decoration && decoration->inherits("QtWaylandClient::QWaylandAdwaitaDecoration");
}

// Where the desktop is GNOME, Qt chooses its GNOME frame.
bool OnGnome()
{
    return qgetenv("XDG_CURRENT_DESKTOP").toLower().contains("gnome");
}

class TGnomeFrame final : public QObject, public TQtFrame {
public:
    explicit TGnomeFrame(QObject* parent) : QObject(parent)
    {
        if (OnGnome())
            ReadLayout();
        Platform::UseQtFrame(this);
    }
    ~TGnomeFrame() override { Platform::UseQtFrame(nullptr); }

    // The part of the frame margins outside the window geometry Qt gives the
    // compositor, in the surface's pixels.
    QMargins Shadow(const QWindow* shownWindow) const override
    {
        const QWaylandWindow* waylandWindow = WaylandWindow(shownWindow);
        if (!waylandWindow)
            return {};
        const QRect content = waylandWindow->windowContentGeometry();
        const QSize surface
            = waylandWindow->geometry().marginsAdded(waylandWindow->frameMargins()).size();
        const QMargins shadow(content.left(), content.top(), surface.width() - content.right() - 1,
                              surface.height() - content.bottom() - 1);
        // From the surface's pixels to the window's (QT_SCALE_FACTOR).
        const qreal scale = shownWindow->devicePixelRatio() / waylandWindow->devicePixelRatio();
        return {qRound(shadow.left() / scale), qRound(shadow.top() / scale),
                qRound(shadow.right() / scale), qRound(shadow.bottom() / scale)};
    }

    bool FramesDialogs(const QWindow* mainWindow) override
    {
        if (!WearsGnomeFrame(mainWindow))
            return false;
        // Asked only now where the desktop did not say it was GNOME.
        if (!FLayout)
            ReadLayout();
        return TGnomeButtonLayout::CloseBoxAlone(FLayout->Layout());
    }

private:
    void ReadLayout() { FLayout = new TGnomeButtonLayout(this); }

    // Read from the portal without waiting; until it answers, a dialog is
    // framed by GNOME's default layout (see TGnomeButtonLayout::Layout). A
    // dialog shown meanwhile keeps its frame while it is on screen; the
    // answer decides its frame from its next showing on.
    TGnomeButtonLayout* FLayout = nullptr;
};

}  // namespace

void InstallGnomeFrame(QApplication* application)
{
    if (!Platform::IsWayland())
        return;
    new TGnomeFrame(application);
}
