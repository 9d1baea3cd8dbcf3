// strlcomp-results-server: serves the results page and takes submissions,
// or, given a command, imports files or adds a token, on one database.
#include "platform/Exceptions.h"
#include "platform/StopSignals.h"
#include "server/ImportCommand.h"
#include "server/ResultsServer.h"
#include "server/ResultsStore.h"
#include "server/ServerCommandLine.h"
#include "server/TokenCommand.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// For a command line that cannot be used; a failure while running gives 1.
constexpr int UsageExitCode = 2;

// The watch is declared after the server its callback refers to, so it is destroyed first and
// cannot call Stop on a server that is gone.
int Serve(ResultsStore& store, const ServerCommand& command)
{
    ResultsServer server(store, command.Settings, std::cerr);
    // Before the HTTP library's threads, so that none of them takes the signals.
    StopSignalWatch watch([&server] { server.Stop(); });
    // Bound before the address is printed, because with port 0 the real port is known only now.
    const int port = server.Bind();
    const std::string host =
        command.Settings.Host.find(':') != std::string::npos ? "[" + command.Settings.Host + "]" : command.Settings.Host;
    std::cout << "strlcomp-results-server: serving " << command.Database << " at http://" << host << ":" << port
              << "/" << std::endl;
    server.Serve();
    if (watch.Signal() != 0)
        std::cerr << "strlcomp-results-server: stopped by signal " << watch.Signal() << std::endl;
    return 0;
}

// The store is opened, and its schema brought up to date, for each command that gets here. main
// answers Help and Version beforehand, so they touch no database and default means Serve.
int Run(const ServerCommand& command)
{
    const std::unique_ptr<ResultsStore> store = OpenResultsStore(command.Database);
    switch (command.What) {
    case ServerCommand::Action::Import:
        return ImportCommand(*store, command.Files, std::cout, std::cerr);
    case ServerCommand::Action::TokenAdd:
        return AddTokenCommand(*store, command.TokenName, command.Rate, std::cout, std::cerr);
    default:
        return Serve(*store, command);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<ServerCommand> command =
        ParseServerCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!command) {
        std::cerr << "strlcomp-results-server: " << error << "\n";
        return UsageExitCode;
    }
    if (command->What == ServerCommand::Action::Help) {
        std::cout << ServerUsage();
        return 0;
    }
    if (command->What == ServerCommand::Action::Version) {
        std::cout << "strlcomp-results-server " << STRLCOMP_VERSION << "\n";
        return 0;
    }
    // An SqlError from opening or migrating the store ends here as one line and exit code 1.
    try {
        return Run(*command);
    } catch (const std::exception& failure) {
        std::cerr << "strlcomp-results-server: " << failure.what() << "\n";
        return 1;
    }
}
