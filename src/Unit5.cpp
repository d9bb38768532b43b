// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit5.h"

#include "ui_Unit5.h"

#include <QPushButton>

TForm5* Form5 = nullptr;

TForm5::TForm5() : TForm(TBorderStyle::bsDialog), ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    ApplyStoredFrame();
    SetAccessibleRole(QAccessible::AlertMessage);
    OnEvent(ui->Button1, &QPushButton::clicked, &TForm5::Button1Click);
}

TForm5::~TForm5() = default;

void TForm5::Button1Click()
{
    Form5->SetVisible(false);
}
