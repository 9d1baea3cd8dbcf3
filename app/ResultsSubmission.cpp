#include "app/ResultsSubmission.h"

#include "app/MachineId.h"
#include "platform/ConsoleOutput.h"
#include "platform/http/HttpPost.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

std::string TokenFromEnvironment()
{
    const char* token = std::getenv(ResultsTokenVariable);
    return token ? token : "";
}

// A blank or control byte would end the header line it goes into.
bool UsableToken(const std::string& token)
{
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return c > ' ' && c < 0x7F; });
}

// The server's answer as one short line: it comes from another machine,
// so its control bytes are shown, never obeyed.
std::string AnswerLine(const std::string& body)
{
    std::string line = body.substr(0, body.find_first_of("\r\n"));
    if (line.size() > 300)
        line = line.substr(0, 300) + "...";
    return WithoutControlBytes(line);
}

void SayFailure(const std::string& url, const std::string& why)
{
    WriteErrorLine("strlcomp-bench: the results could not be submitted to " + url + ": " + why +
                   "; every file written is kept");
}

}  // namespace

std::optional<std::string> SubmitOptionError(const ParsedOptions& options)
{
    const std::vector<std::string> urls = options.ValuesOf("submit");
    if (urls.empty())
        return std::nullopt;
    if (!HttpClientInBuild())
        return "--submit: this build of the tool cannot submit; it was built without an HTTP client";
    std::string problem;
    const std::optional<HttpUrl> url = ParseHttpUrl(urls.back(), problem);
    if (!url)
        return "--submit=" + urls.back() + ": " + problem;
    if (url->Scheme == "http" && !url->Loopback())
        return "--submit=" + urls.back() +
               ": a plain http:// address must be this machine's (localhost, 127.0.0.1, ::1), since the token "
               "would cross the network unencrypted; give the server's https:// address";
    if (!UsableToken(TokenFromEnvironment()))
        return std::string("--submit needs the server's token in ") + ResultsTokenVariable +
               " (one word of printable characters)";
    return std::nullopt;
}

bool SubmitResults(const std::string& url, const std::string& json)
{
    std::string problem;
    const std::optional<HttpUrl> address = ParseHttpUrl(url, problem);
    if (!address) {
        SayFailure(url, problem);
        return false;
    }
    HttpPostRequest request;
    request.Url = *address;
    request.Path = SubmitPath;
    request.ContentType = "application/json";
    request.Headers = {{"Authorization", "Bearer " + TokenFromEnvironment()}};
    try {
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(json);
        document["context"]["machine_id"] = SubmittingMachineId();
        request.Body = document.dump();
    } catch (const std::exception& error) {
        // A machine id that cannot be kept, or a document that is no JSON.
        SayFailure(url, error.what());
        return false;
    }
    const std::optional<HttpAnswer> answer = PostHttp(request, problem);
    if (!answer) {
        SayFailure(url, problem);
        return false;
    }
    if (answer->Status < 200 || answer->Status > 299) {
        SayFailure(url, "the server answered " + std::to_string(answer->Status) + ": " + AnswerLine(answer->Body));
        return false;
    }
    WriteOutputLine("Results submitted to " + url + ": " + AnswerLine(answer->Body));
    return true;
}
