// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's style is the contrast style over the one the player
// chose on the command line, as Qt's own -style option chooses it.

#include "Application.h"

#include <QProxyStyle>
#include <QString>

#include <gtest/gtest.h>

TEST(StyleTest, TheContrastStyleGoesOverTheStyleTheCommandLineNames)
{
    static char name[] = "toolkit_style";
    static char styleOption[] = "-style";
    static char style[] = "Windows";
    static char* argv[] = {name, styleOption, style, nullptr};
    int argc = 3;
    TApplication application(argc, argv);
    const auto* proxy = qobject_cast<const QProxyStyle*>(TApplication::style());
    ASSERT_NE(proxy, nullptr) << "the application's style is not the contrast style";
    EXPECT_EQ(proxy->baseStyle()->name().toLower().toStdString(), "windows");
}
