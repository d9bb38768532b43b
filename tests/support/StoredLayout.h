// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The windows' stored layout as the game's description gives it, as
// layout.json beside this file holds it for the Qt tests and the end-to-end
// suites alike. Those numbers are what the windows' .ui files are checked
// against, so they are written down from the description, never read from
// the .ui files.

struct TStoredControl {
    QString Name;  // the control's object name
    QString Kind;  // "button", "edit", "slider", "label" or "image"
    QRect Rect;    // in the window's client area
    QString Caption;
    int TabOrder;  // -1: not a tab stop
    bool Visible;  // false only for a control the layout hides
};

struct TStoredWindow {
    QString Name;  // the process-wide instance, "Form1" ... "Form6"
    QString Caption;
    QPoint Position;  // on the screen
    QSize Size;
    // Size is the frame's outer size (the main window's, whose client area is
    // what the desktop's frame leaves of it), else the client area's.
    bool OuterSize;
    QList<TStoredControl> Controls;  // in their declaration order

    QStringList ControlNames() const;
};

// The windows of a layout file's text in the order of their names, or nothing
// and a message saying where the text is wrong. Every field must be there with
// its type, and no other: a field left out or misspelt is an error, never a
// default. Only "visible" may be left out, by every control that is shown.
std::optional<QList<TStoredWindow>> ParseStoredLayout(const QByteArray& json, QString* error);

// The window of that name from layout.json, read once per process. A file
// that cannot be read, or lacks the window, ends the test run with a message.
const TStoredWindow& StoredWindow(const QString& name);
