// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exception.h"

// Keeps each message as UTF-8 too, converted once FMessage is set, so what()'s pointer lasts as
// long as the exception.
Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) { }

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) { }

void Abort()
{
    throw EAbort();
}
