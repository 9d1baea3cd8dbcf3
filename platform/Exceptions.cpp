/*
 * Pairs an error code with its readable text in one exception.
 */
#include "platform/Exceptions.h"

#include <cstring>

EOSError EOSError::FromErrorCode(int errorCode)
{
    return EOSError(errorCode, "System Error.  Code: " + std::to_string(errorCode) + ".\n" +
                                   std::strerror(errorCode));
}
