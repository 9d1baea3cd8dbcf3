#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// Submissions a minute that a token may make when it was added without a
// rate of its own (token add NAME --rate=N).
inline constexpr int64_t DefaultSubmissionsPerMinute = 10;

// How many submissions each token has made in the last minute: every one
// that showed a valid token counts, stored or refused, so that a token
// cannot flood the server with documents it knows will be refused. Safe to
// share between the server's threads.
class RateLimiter {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit RateLimiter(Clock clock = std::chrono::steady_clock::now) : Now(std::move(clock)) {}

    // True, and the submission counted, when the token named `token` has
    // made fewer than `perMinute` in the last minute; otherwise false, and
    // `waitSeconds` says when the next one may come.
    bool Admit(const std::string& token, int64_t perMinute, int64_t& waitSeconds);

private:
    Clock Now;
    std::mutex Lock;
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> Recent;
};
