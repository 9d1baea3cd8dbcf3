/*
 * Sends one POST through cpp-httplib and turns its outcome into an answer or a sentence in
 * `problem`. Each call makes its own client, so calls share no connection or settings. Whatever
 * status the server sends, 404 or 500 included, counts as an answer; ErrorText words the cases
 * where none came.
 */
#include "platform/http/HttpPost.h"

#include <httplib.h>

namespace {

// Long enough for a server that stores a large run in a busy database,
// short enough that a run whose server is gone still ends.
constexpr time_t ConnectSeconds = 10;
constexpr time_t TransferSeconds = 60;

std::string ErrorText(httplib::Error error)
{
    switch (error) {
    case httplib::Error::Connection:
        return "could not connect";
    case httplib::Error::ConnectionTimeout:
        return "no connection within " + std::to_string(ConnectSeconds) + " s";
    // Read also covers a connection that closed early, so the time limit stands in brackets as one
    // possible cause.
    case httplib::Error::Read:
        return "no whole answer came (within " + std::to_string(TransferSeconds) + " s)";
    case httplib::Error::Write:
        return "the request could not be sent whole";
    case httplib::Error::SSLConnection:
        return "no TLS connection could be made";
    case httplib::Error::SSLLoadingCerts:
        return "the system's certificate authorities could not be loaded";
    case httplib::Error::SSLServerVerification:
        return "the server's certificate was not accepted";
    default:
        return httplib::to_string(error);
    }
}

}  // namespace

bool HttpClientInBuild()
{
    return true;
}

std::optional<HttpAnswer> PostHttp(const HttpPostRequest& request, std::string& problem)
{
    httplib::Client client(request.Url.Origin());
    if (!client.is_valid()) {
        problem = "cannot reach " + request.Url.Origin() + " from this build";
        return std::nullopt;
    }
    client.set_connection_timeout(ConnectSeconds);
    client.set_read_timeout(TransferSeconds);
    client.set_write_timeout(TransferSeconds);
    client.set_follow_location(false);
    client.enable_server_certificate_verification(true);
    httplib::Headers headers;
    // httplib::Headers is a multimap, so a name given twice is sent twice.
    for (const auto& [name, value] : request.Headers)
        headers.emplace(name, value);
    // The paths are joined as they stand, so Url.Path must bring the slash between them: "/api/"
    // and "runs" give "/api/runs".
    const httplib::Result result =
        client.Post(request.Url.Path + request.Path, headers, request.Body, request.ContentType);
    if (!result) {
        problem = "no answer from " + request.Url.Origin() + ": " + ErrorText(result.error());
        return std::nullopt;
    }
    return HttpAnswer{result->status, result->body};
}
