// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit3.h"

#include "ui_Unit3.h"

#include <QPushButton>

TForm3* Form3 = nullptr;

TForm3::TForm3() : TForm(TBorderStyle::bsDialog), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    ApplyStoredFrame();
    // Read whole as it appears, credits and all, as the other message
    // windows are.
    SetAccessibleRole(QAccessible::AlertMessage);
    OnEvent(ui->Button1, &QPushButton::clicked, &TForm3::Button1Click);
}

TForm3::~TForm3() = default;

void TForm3::Button1Click()
{
    Form3->SetVisible(false);
}
