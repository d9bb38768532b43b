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
