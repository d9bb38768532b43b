// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form.h"

#include <QList>

#include <memory>

class QLabel;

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
    void StoredLayoutScaled(QSize size) override;

private slots:
    void Button1Click();

private:
    void FitLabels(int clientWidth);
    QList<QLabel*> Labels() const;

    std::unique_ptr<Ui::TForm6> ui;
    bool FLabelsFitted = false;
};

extern TForm6* Form6;
