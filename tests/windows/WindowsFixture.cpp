// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsFixture.h"

#include "GameWindows.h"

void CreateWindowsOnce()
{
    if (!Form1)
        CreateGameWindows();
}

TForm* MainWindow()
{
    return Form1;
}

TForm* SecondaryWindow(const QString& name)
{
    const qsizetype index = SecondaryWindowNames().indexOf(name);
    return index < 0 ? nullptr : SecondaryForms().at(index);
}

const QStringList& SecondaryWindowNames()
{
    static const QStringList names
        = {QStringLiteral("Form2"), QStringLiteral("Form3"), QStringLiteral("Form4"),
           QStringLiteral("Form5"), QStringLiteral("Form6")};
    return names;
}

std::unique_ptr<TForm> MakeSpareWindow(const QString& name)
{
    if (name == QLatin1String("Form2"))
        return std::make_unique<TForm2>();
    if (name == QLatin1String("Form3"))
        return std::make_unique<TForm3>();
    if (name == QLatin1String("Form4"))
        return std::make_unique<TForm4>();
    if (name == QLatin1String("Form5"))
        return std::make_unique<TForm5>();
    if (name == QLatin1String("Form6"))
        return std::make_unique<TForm6>();
    return nullptr;
}

void ResetWindows()
{
    CreateWindowsOnce();
    for (TForm* form : SecondaryForms())
        form->SetVisible(false);
    Form1->SetVisible(true);
}
