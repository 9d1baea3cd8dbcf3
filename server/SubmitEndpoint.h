#pragma once

#include <cstdint>
#include <string>

class RateLimiter;
class ResultsStore;
class ServerLog;

// Where the tool posts a run, after the server's own address.
inline constexpr const char* SubmitRoute = "/api/runs";

struct SubmitRequest {
    std::string Authorization;  // the header's value, as sent
    std::string Body;
    std::string Peer;  // the client's address, for the log
};

struct SubmitAnswer {
    int Status = 0;
    std::string Text;  // one line, for the client to show
    int64_t RetryAfterSeconds = 0;  // for 429: when the next one may come
};

// A submitted run, from its token to the store. A submission is refused,
// with a 4xx status, a one-line reason and a line in the log (which never
// holds the token), when it shows no token or an unknown one, when its
// token has used up its rate, or when its body is not the tool's JSON; a
// refused one stores nothing. A run stored before is not stored again.
class SubmitEndpoint {
public:
    SubmitEndpoint(ResultsStore& store, RateLimiter& limiter, ServerLog& log)
        : Store(store), Limiter(limiter), Log(log) {}

    SubmitAnswer Handle(const SubmitRequest& request);

private:
    SubmitAnswer Refuse(const SubmitRequest& request, int status, const std::string& reason,
                        const std::string& tokenName = "");

    ResultsStore& Store;
    RateLimiter& Limiter;
    ServerLog& Log;
};
