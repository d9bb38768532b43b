// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form.h"

#include <memory>

namespace Ui {
class TForm2;
}

// The milestone window: a band of coins under a caption that the main window
// sets to the amount just passed, and the "Prachy" button that hides it.
class TForm2 : public TForm {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void Button1Click();

private:
    void NameCoins();
    std::unique_ptr<Ui::TForm2> ui;
};

extern TForm2* Form2;
