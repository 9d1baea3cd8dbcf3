#pragma once

#include <optional>
#include <string>

// Where --submit takes its token from: the environment only, never the
// command line, which every user of the machine may read.
inline constexpr const char* ResultsTokenVariable = "STRLCOMP_RESULTS_TOKEN";

// The token in the environment, "" when there is none.
std::string ResultsTokenFromEnvironment();

// Why a --submit to this address cannot be done (a bad address, no token, a
// build without an HTTP client), said before a batch runs for minutes;
// nothing when it can be done. A plain http:// address must name this
// machine, since the token would cross the network unencrypted.
std::optional<std::string> SubmitOptionError(const std::string& url);
