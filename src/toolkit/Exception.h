// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the errors the application object knows how to report: an
// exception of this family that leaves an event handler is shown in the
// error box and the event loop goes on.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// The silent exception: it unwinds the handler and nothing is shown.
class EAbort : public Exception {
public:
    EAbort();
    explicit EAbort(QString message) : Exception(std::move(message)) { }
};

// Leaves the current event handler quietly.
[[noreturn]] void Abort();
