#pragma once

#include "platform/HttpUrl.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a server answered: its status and the body it sent.
struct HttpAnswer {
    int Status = 0;
    std::string Body;
};

struct HttpPostRequest {
    HttpUrl Url;
    std::string Path;  // after the address's own path, without a leading "/"
    std::string Body;
    std::string ContentType;
    std::vector<std::pair<std::string, std::string>> Headers;
};

// False in a build whose client cannot post (built without its HTTP library).
bool HttpClientInBuild();

// Posts the body and waits for the answer, a limited time. Redirections are
// not followed, so that the headers never go to a place nobody named; an
// https address has its certificate checked against the system's
// authorities. Nothing, and `problem` saying why, when no answer came.
std::optional<HttpAnswer> PostHttp(const HttpPostRequest& request, std::string& problem);
