#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

int main(int /*argc*/, char* argv[])
{
    TApplication app(argv[0]);
    try {
        app.Initialize();
        app.CreateForm(Form1);
        app.CreateForm(Form2);
        app.CreateForm(Form3);
        app.CreateForm(Form4);
        app.CreateForm(Form5);
        app.CreateForm(Form6);
        app.Run();
    } catch (const Exception& error) {
        app.ShowException(error);
    }
    return 0;
}
