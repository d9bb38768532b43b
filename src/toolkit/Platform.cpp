// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Platform.h"

#include "OwnFrame.h"

#include <QGuiApplication>
#include <QLatin1String>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <thread>

namespace {

// A compositor answers a frame at its next repaint: within 17 ms at 60 Hz,
// 33 ms at 30 Hz. Qt's frame-event thread takes the answer without the main
// thread, so the main thread only has to wait.
constexpr std::chrono::milliseconds FrameAnswerTime{40};

bool IsWayland()
{
    // "wayland", "wayland-egl", ...: the same protocol whatever the buffers.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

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

void Platform::LetFramesInFlightLand()
{
    if (IsWayland())
        std::this_thread::sleep_for(FrameAnswerTime);
}
