/*
 * Makes a random token, stores it under the given name and prints it with a usage hint, returning
 * 0, or returns 1 with a message on `err` when the name is taken.
 */
#include "server/TokenCommand.h"

#include "server/RateLimiter.h"
#include "server/ResultsStore.h"

int AddTokenCommand(ResultsStore& store, const std::string& name, std::optional<int64_t> rate, std::ostream& out,
                    std::ostream& err)
{
    const std::string token = NewToken();
    if (!store.AddToken(name, token, rate)) {
        err << "strlcomp-results-server: a token named " << name << " exists already\n";
        return 1;
    }
    out << "Token " << name << " may submit " << rate.value_or(DefaultSubmissionsPerMinute)
        << " runs a minute; it is shown only now. Submit with:\n"
        << "  STRLCOMP_RESULTS_TOKEN=<token> strlcomp-bench /B --submit=<this server's URL>\n"
        << token << std::endl;
    return 0;
}
