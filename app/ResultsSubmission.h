#pragma once

#include "platform/LongOptions.h"

#include <optional>
#include <string>

// Where --submit takes its token from: the environment only, never the
// command line, which every user of the machine may read.
inline constexpr const char* ResultsTokenVariable = "STRLCOMP_RESULTS_TOKEN";

// The exit status of a run that wrote its results (a batch's block, a
// duel's or the counts' exports) but could not hand them to the server.
inline constexpr int SubmissionFailedExitCode = 6;

// Where on a results server a run is posted, after the server's address.
inline constexpr const char* SubmitPath = "api/runs";

// Why the --submit of the command line cannot be done (a bad address, no
// token, a build without an HTTP client), said before a batch runs for
// minutes; nothing when it can be done or none was given. A plain http://
// address must name this machine, since the token would cross the network
// unencrypted.
std::optional<std::string> SubmitOptionError(const ParsedOptions& options);

// Posts a JSON export of the tool to the results server at `url`, with the
// token and this user's machine id. True when the server has the run
// (stored now or before), which standard output then says; otherwise
// standard error says why, and nothing else is touched.
bool SubmitResults(const std::string& url, const std::string& json);
