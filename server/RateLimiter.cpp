#include "server/RateLimiter.h"

bool RateLimiter::Admit(const std::string& token, int64_t perMinute, int64_t& waitSeconds)
{
    constexpr auto Window = std::chrono::minutes(1);
    const auto now = Now();
    std::lock_guard guard(Lock);
    std::deque<std::chrono::steady_clock::time_point>& times = Recent[token];
    while (!times.empty() && now - times.front() >= Window)
        times.pop_front();
    if (static_cast<int64_t>(times.size()) < perMinute) {
        times.push_back(now);
        return true;
    }
    // The oldest of the last minute's leaves the window first; a rate of 0
    // admits nothing, ever.
    const auto wait = times.empty() ? Window : times.front() + Window - now;
    waitSeconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    return false;
}
