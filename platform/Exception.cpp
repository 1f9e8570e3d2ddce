/*
 * Keeps a UTF-8 copy so that what() can return a lasting pointer.
 */
#include "platform/Exception.h"

Exception::Exception(const QString& message)
    : FMessage(message)
    , FUtf8(message.toUtf8())
{
}
