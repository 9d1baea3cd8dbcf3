/*
 * Writes each event as one timed line, cleaning the text before taking the lock so that threads
 * wait only for the output.
 */
#include "server/ServerLog.h"

#include "platform/ConsoleOutput.h"
#include "platform/IsoDateTime.h"

#include <algorithm>
#include <ctime>

void ServerLog::Say(const std::string& line)
{
    std::string shown = WithoutControlBytes(line);
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    std::lock_guard guard(Lock);
    Sink << IsoDateTimeText(std::time(nullptr)) << " " << shown << std::endl;
}
