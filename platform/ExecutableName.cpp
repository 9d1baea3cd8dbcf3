#include "platform/ExecutableName.h"

#include "platform/ExecutablePath.h"

std::string ExecutableFileName()
{
    const std::string path = ExecutablePath();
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
