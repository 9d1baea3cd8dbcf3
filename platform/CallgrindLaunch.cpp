#include "platform/CallgrindLaunch.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

std::string FindValgrind(const std::string& searchPath)
{
    std::size_t begin = 0;
    while (begin <= searchPath.size()) {
        std::size_t end = searchPath.find(':', begin);
        if (end == std::string::npos)
            end = searchPath.size();
        const std::string folder = end == begin ? "." : searchPath.substr(begin, end - begin);
        const std::string candidate = folder + "/valgrind";
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

std::vector<std::string> CallgrindParameters(const CallgrindStart& start)
{
    return {"--tool=callgrind",
            "--cache-sim=yes",
            "--branch-sim=yes",
            "--collect-atstart=no",
            "--callgrind-out-file=" + start.ProfilePrefix,
            "--log-file=" + start.LogFile};
}

int RunUnderCallgrind(const CallgrindStart& start)
{
    std::vector<std::string> parameters = CallgrindParameters(start);
    parameters.insert(parameters.begin(), start.Valgrind);
    parameters.insert(parameters.end(), start.Program.begin(), start.Program.end());
    std::vector<char*> argv;
    for (std::string& parameter : parameters)
        argv.push_back(parameter.data());
    argv.push_back(nullptr);

    // Nothing buffered may come out twice, once from each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        for (const auto& [name, value] : start.Environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
