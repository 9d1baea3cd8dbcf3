#pragma once

// The real strlcomp-results-server, started by a test as a user would
// start it, and stopped with SIGTERM as systemd stops it.
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace server_test {

// Runs the server with the parameters, its standard output and error into
// the files; returns its process id.
inline pid_t StartServerProgram(const std::vector<std::string>& parameters, const std::string& output,
                                const std::string& errors)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv = {const_cast<char*>(STRLCOMP_RESULTS_SERVER)};
    for (const std::string& parameter : parameters)
        argv.push_back(const_cast<char*>(parameter.c_str()));
    argv.push_back(nullptr);
    ::execv(STRLCOMP_RESULTS_SERVER, argv.data());
    ::_exit(127);
}

inline int WaitForExit(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct ProgramResult {
    int ExitCode = -1;
    std::string Output;
    std::string Errors;
};

// A command of the server that ends by itself (token add, import).
inline ProgramResult RunServerCommand(const std::filesystem::path& folder, const std::vector<std::string>& parameters)
{
    const std::string out = (folder / "command.out").string(), err = (folder / "command.err").string();
    ProgramResult result;
    result.ExitCode = WaitForExit(StartServerProgram(parameters, out, err));
    result.Output = ReadWholeFile(out);
    result.Errors = ReadWholeFile(err);
    return result;
}

// The server serving `database` on a free loopback port while it lives.
class ServingServer {
public:
    ServingServer(const std::filesystem::path& folder, const std::string& database)
        : Out((folder / "server.out").string()), Err((folder / "server.err").string())
    {
        Child = StartServerProgram({"--db=" + database, "--listen=127.0.0.1:0"}, Out, Err);
        // It says where it serves once it listens.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Url.empty() && std::chrono::steady_clock::now() < until) {
            const std::string said = ReadWholeFile(Out);
            const std::size_t at = said.find("http://");
            if (at != std::string::npos && said.find('\n', at) != std::string::npos)
                Url = said.substr(at, said.find('\n', at) - at);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(Url.empty()) << ReadWholeFile(Err);
    }
    ~ServingServer()
    {
        if (Child > 0)
            Stop();
    }
    // Stops it as systemd would; its exit code.
    int Stop()
    {
        ::kill(Child, SIGTERM);
        const int code = WaitForExit(Child);
        Child = -1;
        return code;
    }
    std::string Log() const { return ReadWholeFile(Err); }

    std::string Url;  // "http://127.0.0.1:PORT/"

private:
    std::string Out, Err;
    pid_t Child = -1;
};

}  // namespace server_test
