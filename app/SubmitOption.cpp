/*
 * Reads the results token and decides whether a --submit could be carried out. SubmitOptionError
 * returns at the first obstacle, in the order build, address, scheme and token.
 */
#include "app/SubmitOption.h"

#include "platform/HttpUrl.h"
#include "platform/http/HttpPost.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A blank or control byte would end the header line it goes into.
bool UsableToken(const std::string& token)
{
    // all_of holds for an empty string, so emptiness needs its own test. As unsigned char, bytes
    // from 0x80 up fail the upper bound.
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return c > ' ' && c < 0x7F; });
}

}  // namespace

std::string ResultsTokenFromEnvironment()
{
    const char* token = std::getenv(ResultsTokenVariable);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return token ? token : "";
}

std::optional<std::string> SubmitOptionError(const std::string& url)
{
    if (!HttpClientInBuild())
        return "--submit: this build of the tool cannot submit; it was built without an HTTP client";
    std::string problem;
    const std::optional<HttpUrl> address = ParseHttpUrl(url, problem);
    if (!address)
        return "--submit=" + url + ": " + problem;
    if (address->Scheme == "http" && !address->Loopback())
        return "--submit=" + url +
               ": a plain http:// address must be this machine's (localhost, 127.0.0.1, ::1), since the token "
               "would cross the network unencrypted; give the server's https:// address";
    // The message names the variable, never the token it holds.
    if (!UsableToken(ResultsTokenFromEnvironment()))
        return std::string("--submit needs the server's token in ") + ResultsTokenVariable +
               " (one word of printable characters)";
    return std::nullopt;
}
