// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// What Platform and its workarounds put in place for one windowing system or
// Qt version, told at info level (QT_LOGGING_RULES="tikmar.platform.info=true");
// a workaround that cannot be put in place where it is needed is a warning.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace Platform {

// Whether the program is a Wayland client: "wayland", "wayland-egl", ...,
// the same protocol whatever the buffers.
bool IsWayland();

}  // namespace Platform
