#include "Application.h"

#include "Form.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMetaObject>

#include <cstdlib>

TApplication* Application = nullptr;

namespace {

// QApplication keeps references to its argc and argv for its whole life.
int ProgramArgc = 1;
char* ProgramArgv[] = {nullptr, nullptr};

int& ProgramArguments(const char* programPath)
{
    static QByteArray storedPath;
    storedPath = programPath ? QByteArray(programPath) : QByteArrayLiteral("tikmar_prj");
    ProgramArgv[0] = storedPath.data();
    ProgramArgc = 1;
    return ProgramArgc;
}

}  // namespace

TApplication::TApplication(const char* programPath)
    : QApplication(ProgramArguments(programPath), ProgramArgv)
{
    Application = this;
    // Only the main window's close request ends the program.
    setQuitOnLastWindowClosed(false);
    // One font for everything, menus and the error box included: loading
    // Qt's default face as well would cost start-up time for nothing.
    setFont(TForm::FormFont());
    setWindowIcon(QIcon(QStringLiteral(":/tikmar/MAINICON.png")));
    FTitle = TitleFromPath(applicationFilePath());
    if (FTitle.isEmpty())
        FTitle = TitleFromPath(QString::fromLocal8Bit(ProgramArgv[0]));
    setApplicationName(FTitle);
    setDesktopFileName(QStringLiteral("cz.korven.tikmar"));
}

TApplication::~TApplication()
{
    // Secondary windows first: they belong to the main window.
    for (auto it = FForms.rbegin(); it != FForms.rend(); ++it)
        delete it->data();
    FForms.clear();
    FMainForm = nullptr;
    if (Application == this)
        Application = nullptr;
}

QString TApplication::TitleFromPath(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void TApplication::AdoptForm(TForm* form)
{
    FForms.emplace_back(form);
    if (!FMainForm)
        FMainForm = form;
}

int TApplication::Run()
{
    if (FMainForm)
        FMainForm->SetVisible(true);
    FTerminated = false;
    const int status = exec();
    FTerminated = true;
    return status;
}

void TApplication::Terminate()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            FTerminated = true;
            quit();
        },
        Qt::QueuedConnection);
}

void TApplication::ShowException(const Exception& error)
{
    QMessageBox box(QMessageBox::Critical, FTitle, error.Message(), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void TApplication::HandleException()
{
    try {
        throw;
    } catch (const EAbort&) {
        // Silent by design.
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        // Not of our family, but still better reported than fatal.
        ShowException(Exception(QString::fromUtf8(error.what())));
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException();
    }
    return false;
}

void Halt(int status)
{
    std::exit(status);
}
