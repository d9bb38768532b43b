// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "Exception.h"
#include "FailingAllocation.h"
#include "Form.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// Registered before the toolkit's own routine, so it runs after it.
void ReportTheApplicationGone()
{
    std::fputs(Application ? "application alive\n" : "application gone\n", stderr);
}

// The main window, created before the failure; it says when the shut-down
// destroys it.
class TFirstForm : public TForm {
public:
    ~TFirstForm() override { std::fputs("destroyed Form1\n", stderr); }
};

using TFailure = void (*)();

// A window whose construction fails.
class TFailingForm : public TForm {
public:
    explicit TFailingForm(TFailure failure) : TForm(TBorderStyle::bsDialog) { failure(); }
};

// The program started with its name alone; memoryRunsOut fails the first
// allocation from there on.
[[noreturn]] void Start(const std::function<int()>& entry, bool memoryRunsOut = false)
{
    AddExitProc(ReportTheApplicationGone);
    static char name[] = "toolkit_startup";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    if (memoryRunsOut)
        FailNextAllocation();
    RunProgram(argc, argv, {}, entry);
}

struct TStartUpFailure {
    const char* Name;
    TFailure Failure;
    const char* Told;
};

void PrintTo(const TStartUpFailure& row, std::ostream* os)
{
    *os << row.Name;
}

class StartUpTest : public testing::TestWithParam<TStartUpFailure> {
protected:
    void SetUp() override { testing::FLAGS_gtest_death_test_style = "threadsafe"; }
};

// The program's own entry shows an Exception in the error box; an entry
// that lets one go, and anything else, reach the toolkit.
TEST_P(StartUpTest, AFailureWhileCreatingTheWindowsIsToldInOneLineAndTheToolkitShutsDown)
{
    const TStartUpFailure& failure = GetParam();
    const std::string told = std::string("(^|\n)toolkit_startup: cannot start: ") + failure.Told
        + "\ndestroyed Form1\napplication gone\n$";
    EXPECT_EXIT(Start([&failure] {
                    TFirstForm* main = nullptr;
                    TFailingForm* second = nullptr;
                    Application->CreateForm(main);
                    Application->CreateForm(second, failure.Failure);
                    Application->Run();
                    return 0;
                }),
                testing::ExitedWithCode(EXIT_FAILURE), told);
}

std::string CaseName(const testing::TestParamInfo<TStartUpFailure>& param)
{
    return param.param.Name;
}

// clang-format off
// name                                what the window's constructor throws                            told
INSTANTIATE_TEST_SUITE_P(WhatCanFail, StartUpTest, testing::Values(
    TStartUpFailure{"OutOfMemory",       [] { throw std::bad_alloc(); },                                 "out of memory"},
    TStartUpFailure{"StandardException", [] { throw std::runtime_error("no layout for Form2"); },       "no layout for Form2"},
    TStartUpFailure{"ToolkitException",  [] { throw Exception(QStringLiteral("Form2 is broken")); },    "Form2 is broken"},
    TStartUpFailure{"SomethingElse",     [] { throw 42; },                                               "unknown error"}),
    CaseName);
// clang-format on

TEST(StartUpOutOfMemoryTest, NoRoomForTheApplicationObjectIsToldInOneLineAndTheEntryNeverRuns)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const auto entry = [] {
        std::fputs("entry ran\n", stderr);
        return 0;
    };
    EXPECT_EXIT(Start(entry, true), testing::ExitedWithCode(EXIT_FAILURE),
                "^toolkit_startup: cannot start: out of memory\napplication gone\n$");
}

}  // namespace
