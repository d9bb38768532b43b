// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Platform.h"

#include "OwnFrame.h"
#include "QtFrame.h"
#include "Wayland.h"

#include <QGuiApplication>
#include <QLatin1String>
#include <QString>
#include <QWidget>
#include <QWindow>

// Reads what the windowing system allows from Qt's platform name on each call, and judges window
// frames by the margins Qt reports for them. A frame object registered through UseQtFrame sits in
// one file-wide pointer that Shadow and FrameDialog consult; while it is null, shadows are empty
// and FrameDialog relies on the margins alone.
Q_LOGGING_CATEGORY(lcPlatform, "tikmar.platform", QtWarningMsg)

namespace {

// Borrowed, never deleted here: whoever registers a frame must pass null before destroying it, or
// later calls would go through a dangling pointer.
TQtFrame* QtFrame = nullptr;

}  // namespace

bool Platform::IsWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void Platform::UseQtFrame(TQtFrame* frame)
{
    QtFrame = frame;
}

QMargins Platform::Shadow(const QWindow* shownWindow)
{
    return QtFrame ? QtFrame->Shadow(shownWindow) : QMargins();
}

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
    // Null margins are returned before the shadow is taken off, so they cannot turn negative.
    if (IsWayland())
        return frame.isNull() ? frame : frame - Shadow(shownWindow);
    if (!frame.isNull())
        return frame;
    return std::nullopt;
}

void Platform::FrameDialog(QWidget* dialog, const QWidget* mainWindow)
{
    if (dialog->findChild<TOwnFrame*>(QString(), Qt::FindDirectChildrenOnly)
        || !ProgramDrawsFrame(mainWindow->windowHandle())
        || (QtFrame && QtFrame->FramesDialogs(mainWindow->windowHandle())))
        return;
    TOwnFrame::Install(dialog);
}
