// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class TForm;

// Creates the six windows once per test process, as the program does at
// start-up. They live until the process ends, as in the program.
void CreateWindowsOnce();

TForm* MainWindow();
// The process-wide instance by its name, "Form2" ... "Form6".
TForm* SecondaryWindow(const QString& name);
const QStringList& SecondaryWindowNames();
// Another window of the same class as the named one, apart from the
// process-wide instance.
std::unique_ptr<TForm> MakeSpareWindow(const QString& name);

// Hides every secondary window and shows the main window, so that each test
// starts from the program's state after start-up.
void ResetWindows();
