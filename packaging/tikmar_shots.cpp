// Plays one scene on the game's real windows for the documentation's
// screenshots:
//
//   tikmar_shots <scene>
//
// Once the pictured window is on screen and painted, prints "window <X id>"
// on standard output; scripts/screenshots takes the picture and ends the
// process. The draws are scripted, so every run shows the same numbers.

#include "Application.h"
#include "ShotScenes.h"
#include "TikmarIdentity.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

std::deque<std::int32_t> ScriptedDraws;

[[noreturn]] void Fail(const QString& message)
{
    std::fprintf(stderr, "tikmar_shots: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

// The game asks for Random(40) + 1, so handing out number - 1 draws number.
class TScriptedDraws final : public TRandomGenerator {
protected:
    std::int32_t Next31() override
    {
        if (ScriptedDraws.empty())
            Fail(QStringLiteral("the scene has fewer draws than it plays"));
        const std::int32_t number = ScriptedDraws.front();
        ScriptedDraws.pop_front();
        return number - 1;
    }
};

// The main window with the scripted draws in place of the clock-seeded ones.
class TShotForm1 final : public TForm1 {
public:
    TShotForm1() : TForm1(std::make_unique<TScriptedDraws>()) { }
};

template <class TChild> TChild* Child(const QString& name)
{
    auto* child = Form1->findChild<TChild*>(name);
    if (!child)
        Fail(QStringLiteral("the main window has no %1").arg(name));
    return child;
}

void Play(const TShotScene& scene)
{
    for (const std::int32_t number : scene.Picks)
        Child<QPushButton>(QStringLiteral("Button%1").arg(number))->click();
    for (int i = 0; i < scene.DrawClicks; ++i)
        Child<QPushButton>(QStringLiteral("Button41"))->click();
    if (!scene.MenuItem.isEmpty())
        Child<QAction>(scene.MenuItem)->trigger();
}

// Waits until the window manager has put the window up, then gives the frame
// and the first paint a moment before reporting.
void ReportWhenShown(TForm* window)
{
    QElapsedTimer clock;
    clock.start();
    auto* poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, clock] {
        if (clock.elapsed() > 10000)
            Fail(QStringLiteral("the window did not appear within 10 s"));
        if (!window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        poll->stop();
        QTimer::singleShot(500, window, [window] {
            std::printf("window %llu\n", static_cast<unsigned long long>(window->winId()));
            std::fflush(stdout);
        });
    });
    poll->start(50);
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::optional<TShotScene> scene
        = argc == 2 ? FindShotScene(QString::fromLocal8Bit(argv[1])) : std::nullopt;
    if (!scene)
        Fail(QStringLiteral("usage: tikmar_shots <%1>")
                 .arg(ShotSceneNames().join(QLatin1Char('|'))));
    ScriptedDraws.assign(scene->Draws.begin(), scene->Draws.end());

    TApplication app(argv[0], TikmarIdentity());
    app.Initialize();
    TShotForm1* mainForm = nullptr;
    app.CreateForm(mainForm);
    Form1 = mainForm;
    app.CreateForm(Form2);
    app.CreateForm(Form3);
    app.CreateForm(Form4);
    app.CreateForm(Form5);
    app.CreateForm(Form6);

    const std::array<TForm*, 6> windows{Form1, Form2, Form3, Form4, Form5, Form6};
    TForm* pictured = windows.at(static_cast<std::size_t>(scene->Window - 1));
    // Played once the event loop runs, after the main window has been shown,
    // so the secondary windows come up over it as in a real game.
    QTimer::singleShot(0, &app, [&scene, pictured] {
        Play(*scene);
        ReportWhenShown(pictured);
    });
    return app.Run();
}
