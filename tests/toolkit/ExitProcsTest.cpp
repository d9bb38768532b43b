// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExitProcs.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void PrintA()
{
    std::fputs("A\n", stderr);
}

void PrintB()
{
    std::fputs("B\n", stderr);
}

void HaltWithFive()
{
    std::fputs("halting again\n", stderr);
    Halt(5);
}

class ExitProcsTest : public testing::Test {
protected:
    // Each case ends its own child process; re-running the binary there
    // keeps the routines registered by other cases out of it.
    void SetUp() override { testing::FLAGS_gtest_death_test_style = "threadsafe"; }
};

TEST_F(ExitProcsTest, HaltRunsTheRoutinesLastRegisteredFirstThenEndsWithTheStatus)
{
    EXPECT_EXIT(
        {
            AddExitProc(PrintA);
            AddExitProc(PrintB);
            Halt(3);
        },
        testing::ExitedWithCode(3), "^B\nA\n$");
}

TEST_F(ExitProcsTest, ARoutineThatHaltsItselfEndsTheProcessAndNoRoutineRunsTwice)
{
    EXPECT_EXIT(
        {
            AddExitProc(PrintA);
            AddExitProc(HaltWithFive);
            AddExitProc(PrintB);
            Halt(0);
        },
        testing::ExitedWithCode(5), "^B\nhalting again\nA\n$");
}

}  // namespace
