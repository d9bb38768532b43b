// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as the stress suite runs it: the program's own start-up, except
// that every draw fails, so that "Losuj" shows the error box, and that
// `--without-frame-guard` leaves out the guard that keeps a hidden window's
// frame from meeting the compositor's answer (to show what it prevents).

#include "Exception.h"
#include "GameWindows.h"
#include "RandomGenerator.h"
#include "TikmarIdentity.h"

#include <cstring>
#include <memory>

namespace {

class TFailingGenerator final : public TRandomGenerator {
protected:
    std::int32_t Next31() override { throw Exception(QStringLiteral("Losování selhalo")); }
};

int StressMain()
{
    CreateGameWindows(std::make_unique<TFailingGenerator>());
    Application->Run();
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool withoutGuard = argc > 1 && std::strcmp(argv[1], "--without-frame-guard") == 0;
    RunProgram(argc, argv, TikmarIdentity(), [withoutGuard] {
        // The guard, where this Qt has one, is the application's child.
        if (withoutGuard)
            delete Application->findChild<QObject*>(QStringLiteral("FrameGuard"));
        return StressMain();
    });
}
