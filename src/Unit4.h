// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form.h"

#include <memory>

namespace Ui {
class TForm4;
}

// The casino-ruined window: one big button that says so and hides the window.
class TForm4 : public TForm {
    Q_OBJECT

public:
    TForm4();
    ~TForm4() override;

private slots:
    void Button1Click();

private:
    std::unique_ptr<Ui::TForm4> ui;
};

extern TForm4* Form4;
