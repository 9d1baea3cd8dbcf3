/*
 * Cuts an address text into scheme, host, port and path by plain string searches, without
 * resolving any name. ParseHttpUrl works from left to right, first at "://" and then at the next
 * slash, and returns at the first problem it meets. Names are lower-cased on the way in, which the
 * exact comparisons in Loopback rely on.
 */
#include "platform/HttpUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsLoopbackIpv4(const std::string& host)
{
    int parts = 0;
    std::size_t start = 0;
    unsigned first = 0;
    // With <= a trailing dot still leads to one more, empty part, which is refused.
    while (start <= host.size()) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        unsigned value = 0;
        const char* begin = host.data() + start;
        const auto [at, error] = std::from_chars(begin, host.data() + end, value);
        if (error != std::errc() || at != host.data() + end || end == start || value > 255)
            return false;
        if (parts++ == 0)
            first = value;
        start = end + 1;
    }
    return parts == 4 && first == 127;
}

}  // namespace

bool HttpUrl::Loopback() const
{
    return Host == "localhost" || Host == "::1" || IsLoopbackIpv4(Host);
}

std::string HttpUrl::Origin() const
{
    // In a parsed address only an IPv6 host can hold a colon.
    const std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    return Scheme + "://" + host + ":" + std::to_string(Port);
}

std::optional<HttpUrl> ParseHttpUrl(const std::string& text, std::string& problem)
{
    HttpUrl url;
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd != std::string::npos)
        url.Scheme = LowerCase(text.substr(0, schemeEnd));
    // Text without "://" leaves the scheme empty and fails here too, so schemeEnd is a real
    // position below.
    if (url.Scheme != "http" && url.Scheme != "https") {
        problem = "it is no http:// or https:// address";
        return std::nullopt;
    }
    const std::size_t authorityStart = schemeEnd + 3;
    const std::size_t pathStart = std::min(text.find('/', authorityStart), text.size());
    const std::string authority = text.substr(authorityStart, pathStart - authorityStart);
    const std::string path = text.substr(pathStart);
    if (authority.find('@') != std::string::npos) {
        problem = "it holds a user name or password, which other users could read on the command line";
        return std::nullopt;
    }
    if (path.find_first_of("?#") != std::string::npos || authority.find_first_of("?#") != std::string::npos) {
        problem = "it has a query or a fragment";
        return std::nullopt;
    }
    std::string port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos || (close + 1 < authority.size() && authority[close + 1] != ':')) {
            problem = "its IPv6 address is not closed by ']'";
            return std::nullopt;
        }
        // "[::1]:8080" has its bracket at 4, giving the host "::1" and the port text from 6 on.
        url.Host = authority.substr(1, close - 1);
        if (close + 1 < authority.size())
            port = authority.substr(close + 2);
    } else {
        const std::size_t colon = authority.find(':');
        url.Host = LowerCase(authority.substr(0, colon));
        if (colon != std::string::npos)
            port = authority.substr(colon + 1);
    }
    if (url.Host.empty()) {
        problem = "it names no host";
        return std::nullopt;
    }
    url.Port = url.Scheme == "https" ? 443 : 80;
    // "host:" has an empty port text but still comes in here, where from_chars fails on it. A host
    // was found, so back() has a character to read.
    if (!port.empty() || authority.back() == ':') {
        const auto [at, error] = std::from_chars(port.data(), port.data() + port.size(), url.Port);
        if (error != std::errc() || at != port.data() + port.size() || url.Port < 1 || url.Port > 65535) {
            problem = "its port is not a number from 1 to 65535";
            return std::nullopt;
        }
    }
    url.Path = path.empty() ? "/" : path;
    if (url.Path.back() != '/')
        url.Path += '/';
    return url;
}
