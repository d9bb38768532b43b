#include "WindowsFixture.h"

#include "Application.h"
#include "Form.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

namespace {

TForm* MainStandIn = nullptr;

}  // namespace

void CreateWindowsOnce()
{
    if (MainStandIn)
        return;
    Application->CreateForm(MainStandIn);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
}

TForm* MainWindow()
{
    return MainStandIn;
}

TForm* SecondaryWindow(const QString& name)
{
    if (name == QLatin1String("Form2"))
        return Form2;
    if (name == QLatin1String("Form3"))
        return Form3;
    if (name == QLatin1String("Form4"))
        return Form4;
    if (name == QLatin1String("Form5"))
        return Form5;
    if (name == QLatin1String("Form6"))
        return Form6;
    return nullptr;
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
    for (const QString& name : SecondaryWindowNames())
        SecondaryWindow(name)->SetVisible(false);
    MainStandIn->SetVisible(true);
}
