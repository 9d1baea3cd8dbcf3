/*
 * Creates the file that the variable names, then polls every 5 ms until it is gone or a minute has
 * passed.
 */
#include "platform/TestPause.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

void PauseWhileTestAsks(const char* variableName)
{
    const char* file = std::getenv(variableName);
    if (!file || !*file)
        return;
    // Without O_EXCL a file already there serves too; if it cannot be opened, there is no pause.
    const int created = ::open(file, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (created < 0)
        return;
    ::close(created);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (::access(file, F_OK) == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
