#include "platform/ExecutablePath.h"

#include <unistd.h>
#include <vector>

std::string ExecutablePath()
{
    // readlink does not say whether it cut the path short, so the buffer
    // grows until the path fits with room to spare.
    for (size_t size = 256; size <= 65536; size *= 2) {
        std::vector<char> buffer(size);
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
    }
    return {};
}

std::string RunningImagePath()
{
    return "/proc/self/exe";
}
