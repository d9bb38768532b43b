// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExitProcs.h"

#include <cstdlib>
#include <vector>

namespace {

// The list is built on first use, so even a static initialiser can register a routine.
std::vector<TExitProc>& ExitProcs()
{
    static std::vector<TExitProc> procs;
    return procs;
}

void RunExitProcs()
{
    std::vector<TExitProc>& procs = ExitProcs();
    // Tested afresh each round: a routine added by a running one runs next.
    while (!procs.empty()) {
        const TExitProc proc = procs.back();
        procs.pop_back();
        proc();
    }
}

}  // namespace

void AddExitProc(TExitProc proc)
{
    ExitProcs().push_back(proc);
}

void Halt(int status)
{
    RunExitProcs();
    std::exit(status);
}
