// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The runtime's process exit. Routines registered here run when the process
// ends, whether through Halt or after the program's entry returns (see
// RunProgram): the last registered first, each once. They run before the C
// library's exit begins, so what they tear down still finds every library's
// own statics alive.
using TExitProc = void (*)();

void AddExitProc(TExitProc proc);

// Ends the process at once with the given status, from wherever it is
// called: the registered routines run, then the process exits. Each routine
// leaves the list before it runs, so one that calls Halt itself does not run
// a second time.
// Runs the exit routines, the last added first, and ends the process with
// status. Called from inside an event (the menu's "Konec"), it destroys the
// windows and the application object while the event loop, notify and the
// menu's signal are still on the stack: safe, because those frames are never
// resumed. std::exit does not unwind the stack, so nothing touches the
// destroyed objects again; it only runs the static destructors, after the
// application object is gone, as on a return from main.
[[noreturn]] void Halt(int status);
