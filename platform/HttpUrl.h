#pragma once

#include <optional>
#include <string>

// An http:// or https:// address as a client needs it: where to connect
// and the path that the requests' own paths follow.
struct HttpUrl {
    std::string Scheme;  // "http" or "https", in lower case
    std::string Host;    // a name, an IPv4 address, or an IPv6 address without its brackets
    int Port = 0;        // the scheme's own when the address names none
    std::string Path;    // begins and ends with "/"

    // True when the host is this machine itself (localhost, 127.x.x.x, ::1),
    // so that nothing sent there crosses a network.
    bool Loopback() const;
    // "scheme://host:port", with an IPv6 address in brackets.
    std::string Origin() const;
};

// The address, or nothing and `problem` saying in a few words what is wrong
// with it. An address with a user name or password in it is refused, as
// is one with a query or a fragment.
std::optional<HttpUrl> ParseHttpUrl(const std::string& text, std::string& problem);
