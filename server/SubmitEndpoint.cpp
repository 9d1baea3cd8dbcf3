/*
 * Takes a submission through token, rate, parsing and storing, in that order, and turns the
 * outcome into a status and a line of text. The body is parsed only once the token is known and
 * the limiter has admitted it, so a request refused earlier costs no parsing. Refusals share one
 * helper that logs and answers with the same reason, while the two successful outcomes write their
 * own log lines.
 */
#include "server/SubmitEndpoint.h"

#include "results/ResultsJsonReader.h"
#include "server/RateLimiter.h"
#include "server/ResultsStore.h"
#include "server/ServerLog.h"

#include <cctype>
#include <optional>

namespace {

// The token of an "Authorization: Bearer TOKEN" header; none for any other.
std::optional<std::string> BearerToken(const std::string& authorization)
{
    // In lower case and with its space, as each header character is lowered before it is compared:
    // "BEARER abc" yields "abc", but "Bearerabc" fails at the seventh character.
    constexpr std::string_view Scheme = "bearer ";
    if (authorization.size() <= Scheme.size())
        return std::nullopt;
    // The cast matters where char is signed: tolower is undefined for negative values other than
    // EOF.
    for (std::size_t i = 0; i < Scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != Scheme[i])
            return std::nullopt;
    std::string token = authorization.substr(Scheme.size());
    while (!token.empty() && token.front() == ' ')
        token.erase(token.begin());
    while (!token.empty() && token.back() == ' ')
        token.pop_back();
    // A header with nothing but spaces after the scheme counts as having no token.
    if (token.empty())
        return std::nullopt;
    return token;
}

}  // namespace

SubmitAnswer SubmitEndpoint::Refuse(const SubmitRequest& request, int status, const std::string& reason,
                                    const std::string& tokenName)
{
    Log.Say("refused a submission from " + request.Peer + (tokenName.empty() ? "" : " (token " + tokenName + ")") +
            ": " + std::to_string(status) + " " + reason);
    return {status, reason};
}

SubmitAnswer SubmitEndpoint::Handle(const SubmitRequest& request)
{
    const std::optional<std::string> token = BearerToken(request.Authorization);
    if (!token)
        return Refuse(request, 401, "no token: send it as \"Authorization: Bearer TOKEN\"");
    const std::optional<TokenInfo> info = Store.VerifyToken(*token);
    if (!info)
        return Refuse(request, 401, "unknown token");
    const int64_t rate = info->RatePerMinute.value_or(DefaultSubmissionsPerMinute);
    int64_t wait = 0;
    // The limiter is asked under the token's name, not the client's address, so clients sharing a
    // token share its rate.
    if (!Limiter.Admit(info->Name, rate, wait)) {
        SubmitAnswer answer = Refuse(request, 429,
                                     "too many submissions: this token may make " + std::to_string(rate) +
                                         " a minute; try again in " + std::to_string(wait) + " s",
                                     info->Name);
        answer.RetryAfterSeconds = wait;
        return answer;
    }
    const ResultsJsonReading reading = ReadResultsJson(request.Body);
    if (!reading.Run)
        return Refuse(request, 422, "not the tool's JSON: " + reading.Fault, info->Name);
    const StoredRun& run = *reading.Run;
    // False means the key is already stored; the 200 lets a client repeat a submission without
    // seeing an error.
    if (!Store.StoreRun(run)) {
        Log.Say("run " + run.Key + " from " + request.Peer + " (token " + info->Name + ") was stored before");
        return {200, "run " + run.Key + " was stored before"};
    }
    Log.Say("stored run " + run.Key + " from " + request.Peer + " (token " + info->Name + ")");
    return {201, "stored run " + run.Key};
}
