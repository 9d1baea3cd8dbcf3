/*
 * Posts one JSON export to a results server and tells the outcome on the console. SubmitResults
 * parses the address, adds the machine id to the document and sends it; a step that fails reports
 * through SayFailure and returns false.
 */
#include "app/ResultsSubmission.h"

#include "app/MachineId.h"
#include "app/SubmitOption.h"
#include "platform/ConsoleOutput.h"
#include "platform/http/HttpPost.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace {

// The server's answer as one short line: it comes from another machine,
// so its control bytes are shown, never obeyed.
std::string AnswerLine(const std::string& body)
{
    // Without a line break find_first_of gives npos, and substr then takes the whole body.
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
    request.Headers = {{"Authorization", "Bearer " + ResultsTokenFromEnvironment()}};
    try {
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(json);
        // Indexing creates "context" when the document lacks it, while a document that is an array
        // throws and ends in the handler below. The ordered type keeps the export's own order of
        // keys.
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
    // Any status from 200 to 299 counts as success; a redirect such as 302 is a failure.
    if (answer->Status < 200 || answer->Status > 299) {
        SayFailure(url, "the server answered " + std::to_string(answer->Status) + ": " + AnswerLine(answer->Body));
        return false;
    }
    WriteOutputLine("Results submitted to " + url + ": " + AnswerLine(answer->Body));
    return true;
}
