// Shows one secondary window on the desktop for a look or a screenshot
// (scripts/shoot-windows): show_window Form2|Form3|Form4|Form5|Form6 [caption]

#include "Application.h"
#include "Form.h"
#include "TikmarIdentity.h"
#include "WindowsFixture.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    // The application object takes no arguments, so read them first.
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString caption = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    TApplication app(argv[0], TikmarIdentity());
    CreateWindowsOnce();
    TForm* form = SecondaryWindow(name);
    if (!form) {
        std::fprintf(stderr, "usage: %s Form2|Form3|Form4|Form5|Form6 [caption]\n", argv[0]);
        return 2;
    }
    if (!caption.isEmpty())
        form->SetCaption(caption);
    form->SetVisible(true);
    return app.exec();
}
