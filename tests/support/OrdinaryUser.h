#pragma once

// Tests of refused permissions must run as a user whom the system refuses
// things. When the tests run as root, a forked child drops to "nobody"
// before it does the refused thing; otherwise the user already is ordinary.

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

inline constexpr uid_t NobodyId = 65534;

// To be called in a child process only: there is no way back.
inline bool BecomeOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    // An ordinary user may not raise a priority at all.
    const rlimit noRaising{0, 0};
    ::setrlimit(RLIMIT_NICE, &noRaising);
    return ::setgroups(0, nullptr) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0;
}
