/*
 * Fails every post at once, with the reason in `problem`.
 */
#include "platform/http/HttpPost.h"

bool HttpClientInBuild()
{
    return false;
}

std::optional<HttpAnswer> PostHttp(const HttpPostRequest&, std::string& problem)
{
    problem = "this build has no HTTP client";
    return std::nullopt;
}
