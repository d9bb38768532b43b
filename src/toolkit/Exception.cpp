#include "Exception.h"

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) { }

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) { }

void Abort()
{
    throw EAbort();
}
