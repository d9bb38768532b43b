// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QList>

#include <memory>

// The program's start-up: the application object initialised, then the six
// windows created in the program's order, the main window first so that it
// becomes the application's main window. The main window draws from the
// given generator (a fixed seed, a script), or from the clock like the
// program when none is given.
void CreateGameWindows(std::unique_ptr<TRandomGenerator> generator = nullptr);

// The process-wide window Form1 ... Form6 by its number; nullptr for others.
TForm* GameForm(int number);
// Form2 ... Form6 in their order.
QList<TForm*> SecondaryForms();
