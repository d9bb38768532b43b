#include "GameWindows.h"

#include <QLatin1String>
#include <QtGlobal>

namespace {

QtMessageHandler PreviousHandler = nullptr;

void DropRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()"))
        return;
    PreviousHandler(type, context, message);
}

}  // namespace

void DropOffscreenRaiseWarnings()
{
    PreviousHandler = qInstallMessageHandler(DropRaiseWarning);
}
