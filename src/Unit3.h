// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form.h"

#include <memory>

namespace Ui {
class TForm3;
}

// The about window. Only "OK" acts; the other buttons are framed captions
// with the program's name, maker, author and year.
class TForm3 : public TForm {
    Q_OBJECT

public:
    TForm3();
    ~TForm3() override;

private slots:
    void Button1Click();

private:
    std::unique_ptr<Ui::TForm3> ui;
};

extern TForm3* Form3;
