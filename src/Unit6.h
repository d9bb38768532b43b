// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form.h"

#include <memory>

namespace Ui {
class TForm6;
}

// The help window: seven lines of text and "OK".
class TForm6 : public TForm {
    Q_OBJECT

public:
    TForm6();
    ~TForm6() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void Button1Click();

private:
    std::unique_ptr<Ui::TForm6> ui;
    bool FLabelsFitted = false;
};

extern TForm6* Form6;
