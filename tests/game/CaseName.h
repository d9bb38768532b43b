// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each row of a parameterised test after the row's Name field.
struct TCaseName {
    template <class TCase> std::string operator()(const testing::TestParamInfo<TCase>& row) const
    {
        return row.param.Name;
    }
};
