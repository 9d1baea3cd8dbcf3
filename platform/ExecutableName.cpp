#include "platform/ExecutableName.h"

#include "platform/ExecutablePath.h"

#include <string_view>

namespace {
// The kernel marks the path of a program file that was replaced or removed
// while it runs, as a rebuild does; the name is still the program's.
constexpr std::string_view ReplacedMarker = " (deleted)";
}  // namespace

std::string ExecutableFileName()
{
    std::string path = ExecutablePath();
    if (path.ends_with(ReplacedMarker))
        path.resize(path.size() - ReplacedMarker.size());
    return path.substr(path.rfind('/') + 1);
}

std::string ExecutableFolder()
{
    const std::string path = ExecutablePath();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}
