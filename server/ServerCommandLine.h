#pragma once

#include "server/ResultsServer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a start of strlcomp-results-server is asked to do.
struct ServerCommand {
    enum class Action { Serve, Import, TokenAdd, Help, Version };
    Action What = Action::Serve;
    std::string Database;  // --db=: a file's path or a postgresql:// URI
    ServerSettings Settings;
    std::vector<std::string> Files;  // import FILE...
    std::string TokenName;           // token add NAME
    std::optional<int64_t> Rate;     // --rate=N
};

// The command of these parameters (those after the program's name), or
// nothing and `error` saying what is wrong with them.
std::optional<ServerCommand> ParseServerCommandLine(const std::vector<std::string>& parameters, std::string& error);

// The usage text of --help.
std::string ServerUsage();
