// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form.h"

#include <memory>

namespace Ui {
class TForm5;
}

// The bankrupt window: one big button that says so and hides the window.
class TForm5 : public TForm {
    Q_OBJECT

public:
    TForm5();
    ~TForm5() override;

private slots:
    void Button1Click();

private:
    std::unique_ptr<Ui::TForm5> ui;
};

extern TForm5* Form5;
