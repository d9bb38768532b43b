// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindows.h"

#include <QLatin1String>
#include <QtGlobal>

#include <utility>

namespace {

std::unique_ptr<TRandomGenerator> PendingGenerator;

// The application object builds each window with its default constructor;
// this main window takes the generator handed to the start-up.
class TStartUpForm1 final : public TForm1 {
public:
    TStartUpForm1() : TForm1(std::move(PendingGenerator)) { }
};

QtMessageHandler PreviousHandler = nullptr;

void DropRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()"))
        return;
    PreviousHandler(type, context, message);
}

}  // namespace

void CreateGameWindows(std::unique_ptr<TRandomGenerator> generator)
{
    PendingGenerator = std::move(generator);
    TStartUpForm1* mainWindow = nullptr;
    Application->Initialize();
    Application->CreateForm(mainWindow);
    Form1 = mainWindow;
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

void DropOffscreenRaiseWarnings()
{
    PreviousHandler = qInstallMessageHandler(DropRaiseWarning);
}
