#pragma once

#include <string>

// The exit status of a run that wrote its results (a batch's block, a
// duel's or the counts' exports) but could not hand them to the server.
inline constexpr int SubmissionFailedExitCode = 6;

// Where on a results server a run is posted, after the server's address.
inline constexpr const char* SubmitPath = "api/runs";

// Posts a JSON export of the tool to the results server at `url`, with the
// token and this user's machine id. True when the server has the run
// (stored now or before), which standard output then says; otherwise
// standard error says why, and nothing else is touched.
bool SubmitResults(const std::string& url, const std::string& json);
