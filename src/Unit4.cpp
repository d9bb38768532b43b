// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit4.h"

#include "ui_Unit4.h"

#include <QPushButton>

TForm4* Form4 = nullptr;

TForm4::TForm4() : TForm(TBorderStyle::bsDialog), ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    ApplyStoredFrame();
    SetAccessibleRole(QAccessible::AlertMessage);
    OnEvent(ui->Button1, &QPushButton::clicked, &TForm4::Button1Click);
}

TForm4::~TForm4() = default;

void TForm4::Button1Click()
{
    Form4->SetVisible(false);
}
