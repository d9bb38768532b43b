// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindows.h"

#include <utility>

// Creates the six windows in a fixed order and hands them out by number or as a list. Both lookups
// read the global form pointers at the moment of the call, so they belong after the creation.
void CreateGameWindows(std::unique_ptr<TRandomGenerator> generator)
{
    Application->Initialize();
    // The generator is moved on, leaving the caller's pointer empty.
    Application->CreateForm(Form1, std::move(generator));
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
}

TForm* GameForm(int number)
{
    switch (number) {
    case 1:
        return Form1;
    case 2:
        return Form2;
    case 3:
        return Form3;
    case 4:
        return Form4;
    case 5:
        return Form5;
    case 6:
        return Form6;
    default:
        return nullptr;
    }
}

QList<TForm*> SecondaryForms()
{
    return {Form2, Form3, Form4, Form5, Form6};
}
