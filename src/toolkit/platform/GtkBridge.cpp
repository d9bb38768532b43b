// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GtkBridge.h"

#include <QByteArray>
#include <QtGlobal>

void GtkBridge::KeepOff()
{
    // A variable that is set but empty counts as set and stays too.
    if (!qEnvironmentVariableIsSet("NO_AT_BRIDGE"))
        qputenv("NO_AT_BRIDGE", "1");
}
