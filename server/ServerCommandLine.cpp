/*
 * Turns the program's parameters into a ServerCommand, or into one line of error text. One pass
 * takes the options and collects the other words; the words then decide the action, so options may
 * stand before, between or after them. A repeated option overwrites the earlier value. Nothing is
 * opened or bound here: values are checked for form and range only.
 */
#include "server/ServerCommandLine.h"

#include "server/RateLimiter.h"
#include "server/ResultsStore.h"

#include <charconv>

namespace {

// The whole text must be the number: "80a", "+80", " 80" and an empty text all fail, as does a
// number too large for the type. `value` may already be changed when the range check fails, so
// callers must drop it on false.
template <typename Number> bool ReadNumber(const std::string& text, Number low, Number high, Number& value)
{
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && at == text.data() + text.size() && value >= low && value <= high;
}

// "HOST:PORT", the host of an IPv6 address in brackets.
bool ReadListen(const std::string& text, ServerSettings& settings)
{
    // The last colon parts host and port: "[::1]:8080" gives "[::1]" and then "::1". In "::1:8080"
    // the host would be "::1" without brackets, which is refused because its end cannot be told
    // from a port.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        // The shortest bracketed host has three characters, so "[]" is refused.
        if (host.back() != ']' || host.size() < 3)
            return false;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string::npos) {
        return false;
    }
    settings.Host = host;
    return ReadNumber(text.substr(colon + 1), 0, 65535, settings.Port);
}

}  // namespace

std::optional<ServerCommand> ParseServerCommandLine(const std::vector<std::string>& parameters, std::string& error)
{
    ServerCommand command;
    command.Database = DefaultResultsDatabase;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& parameter = parameters[i];
        // Ends the parsing at once, so mistakes further on are not reported. After an option still
        // waiting for its value, as in "--db --help", the word is taken as that value instead.
        if (parameter == "--help" || parameter == "--version") {
            command.What = parameter == "--help" ? ServerCommand::Action::Help : ServerCommand::Action::Version;
            return command;
        }
        if (!parameter.starts_with("--")) {
            words.push_back(parameter);
            continue;
        }
        // The first equals sign ends the name, so a value may hold others. Without one, find gives
        // npos and substr returns the whole parameter.
        const std::size_t equals = parameter.find('=');
        const std::string name = parameter.substr(0, equals);
        if (name != "--db" && name != "--listen" && name != "--max-body" && name != "--rate") {
            error = "unknown option " + name + "; see --help";
            return std::nullopt;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = parameter.substr(equals + 1);
        } else if (i + 1 < parameters.size()) {
            // Moves the loop on as well, so that the value is not read again as a word or an
            // option.
            value = parameters[++i];
        } else {
            error = name + " needs a value";
            return std::nullopt;
        }
        // An empty --db matches none of the branches and ends in the last else, which is why the
        // message there speaks of --db alone.
        if (name == "--db" && !value.empty()) {
            command.Database = value;
        } else if (name == "--listen") {
            if (!ReadListen(value, command.Settings)) {
                error = "--listen=" + value + ": give HOST:PORT, such as 127.0.0.1:8080 or [::1]:8080";
                return std::nullopt;
            }
        } else if (name == "--max-body") {
            if (!ReadNumber<std::size_t>(value, 1024, std::size_t{1} << 32, command.Settings.MaxBodyBytes)) {
                error = "--max-body=" + value + ": give a number of bytes from 1024 to 4294967296";
                return std::nullopt;
            }
        } else if (name == "--rate") {
            int64_t rate = 0;
            if (!ReadNumber<int64_t>(value, 1, 1000000, rate)) {
                error = "--rate=" + value + ": give a number of submissions a minute from 1 to 1000000";
                return std::nullopt;
            }
            command.Rate = rate;
        } else {
            error = "--db without a value; give an SQLite file or a postgresql:// URI";
            return std::nullopt;
        }
    }
    if (words.empty()) {
        command.What = ServerCommand::Action::Serve;
    } else if (words.front() == "import" && words.size() > 1) {
        command.What = ServerCommand::Action::Import;
        // "import a --db=x b" leaves the words import, a and b, so Files becomes a and b.
        command.Files.assign(words.begin() + 1, words.end());
    } else if (words.front() == "token" && words.size() == 3 && words[1] == "add") {
        command.What = ServerCommand::Action::TokenAdd;
        command.TokenName = words[2];
    } else {
        error = "give no command (to serve), import FILE..., or token add NAME; see --help";
        return std::nullopt;
    }
    // Checked after the loop because --rate may come before the words that name the command.
    if (command.Rate && command.What != ServerCommand::Action::TokenAdd) {
        error = "--rate belongs with token add";
        return std::nullopt;
    }
    return command;
}

std::string ServerUsage()
{
    // The 16777216 below is written out and must follow DefaultMaxBodyBytes (16 * 1024 * 1024);
    // the rate is taken from its constant.
    return "Usage: strlcomp-results-server [--db=DB] [--listen=HOST:PORT] [--max-body=BYTES]\n"
           "       strlcomp-results-server [--db=DB] import FILE...\n"
           "       strlcomp-results-server [--db=DB] token add NAME [--rate=N]\n"
           "\n"
           "Keeps the results of strlcomp-bench from many machines in one database and shows them on a web\n"
           "page. Without a command it serves: the page at http://HOST:PORT/, and submissions (strlcomp-bench\n"
           "/B --submit=URL) at /api/runs, which need a token.\n"
           "\n"
           "  --db=DB             an SQLite file (default: results.sqlite), or a postgresql:// URI without a\n"
           "                      password (that comes from ~/.pgpass, PGPASSFILE or PGPASSWORD)\n"
           "  --listen=HOST:PORT  where to serve (default: 127.0.0.1:8080; port 0 takes a free one)\n"
           "  --max-body=BYTES    the largest submission taken (default: 16777216)\n"
           "  import FILE...      store the runs of results files (every block) and of the tool's JSON files\n"
           "  token add NAME      make a token that may submit, store only its hash, and print it as the\n"
           "                      last line\n"
           "  --rate=N            with token add: the submissions a minute it may make (default: " +
           std::to_string(DefaultSubmissionsPerMinute) +
           ")\n"
           "\n"
           "A refused submission gets a 4xx status with a one-line reason, stores nothing and is logged on\n"
           "standard error, without its token.\n";
}
