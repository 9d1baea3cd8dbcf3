/*
 * Puts the page routes and the submit route on one HTTP server and controls its life. The
 * constructor wires the handlers, Bind takes the port, and Serve then blocks in the listening loop
 * until Stop is called from another thread. The handlers and these methods share one Parts object;
 * its start lock and flags settle the race between Serve and Stop.
 */
#include "server/ResultsServer.h"

#include "platform/Exceptions.h"
#include "server/PageRoutes.h"
#include "server/RateLimiter.h"
#include "server/ServerLog.h"
#include "server/SubmitEndpoint.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// The text of a refusal that the HTTP library made itself, before any
// handler saw the request.
std::string ReasonOfStatus(int status, std::size_t maxBody)
{
    switch (status) {
    case 400:
        return "the request could not be read";
    case 404:
        return "nothing here";
    case 405:
        return "not allowed here";
    case 413:
        return "too large: a submission may have at most " + std::to_string(maxBody) + " bytes";
    case 414:
        return "the address is too long";
    default:
        return "refused (status " + std::to_string(status) + ")";
    }
}

}  // namespace

struct ResultsServer::Parts {
    Parts(ResultsStore& store, const ServerSettings& settings, std::ostream& sink)
        : Settings(settings), Log(sink), Submit(store, Limiter, Log)
    {
    }
    // A copy, so the handlers can read the settings after the constructor's argument is gone.
    ServerSettings Settings;
    ServerLog Log;
    RateLimiter Limiter;
    // Works with Limiter and Log, so it is declared after both: they are built before it and
    // destroyed after it.
    SubmitEndpoint Submit;
    httplib::Server Http;
    // Stop may come before Serve has begun, or while it begins.
    std::mutex StartLock;
    // Guarded by StartLock, like Serving, and never reset: once Stop was called, a later Serve
    // returns at once.
    bool StopWanted = false;
    bool Serving = false;
    // Set when the listening loop has returned; atomic because Stop reads it without the lock.
    std::atomic<bool> Served{false};
};

ResultsServer::ResultsServer(ResultsStore& store, const ServerSettings& settings, std::ostream& log)
    : Inside(std::make_unique<Parts>(store, settings, log))
{
    // The handlers keep this reference. It stays valid because Parts lives on the heap, owned by
    // Inside.
    Parts& parts = *Inside;
    parts.Http.set_payload_max_length(settings.MaxBodyBytes);
    AddPageRoutes(parts.Http, store);
    parts.Http.Post(SubmitRoute, [&parts](const httplib::Request& request, httplib::Response& response) {
        const SubmitAnswer answer = parts.Submit.Handle(
            {request.get_header_value("Authorization"), request.body, request.remote_addr});
        response.status = answer.Status;
        if (answer.Status == 401)
            response.set_header("WWW-Authenticate", "Bearer");
        if (answer.RetryAfterSeconds > 0)
            response.set_header("Retry-After", std::to_string(answer.RetryAfterSeconds));
        // The line break keeps the body from being empty, which is how the error handler below
        // knows that an answer already has its text.
        response.set_content(answer.Text + "\n", "text/plain; charset=utf-8");
    });
    // Refusals of the library itself (too large, unreadable) get their
    // one-line reason too, and a refused submission its line in the log.
    parts.Http.set_error_handler(httplib::Server::HandlerWithResponse([&parts](const httplib::Request& request,
                                                                               httplib::Response& response) {
        // This handler also runs for error statuses set by the routes; those with a text of their
        // own are left as they are.
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        const std::string reason = ReasonOfStatus(response.status, parts.Settings.MaxBodyBytes);
        if (request.path == SubmitRoute)
            parts.Log.Say("refused a submission from " + request.remote_addr + ": " +
                          std::to_string(response.status) + " " + reason);
        response.set_content(reason + "\n", "text/plain; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    }));
    // The details go to the log alone; the client gets a fixed text. Something thrown that is no
    // std::exception is logged as "unknown error".
    parts.Http.set_exception_handler(
        [&parts](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& exception) {
                what = exception.what();
            } catch (...) {
            }
            parts.Log.Say("error answering " + request.method + " " + request.path + " from " +
                          request.remote_addr + ": " + what);
            response.status = 500;
            response.set_content("the server failed; its log says why\n", "text/plain; charset=utf-8");
        });
}

// Defined here, where Parts is a complete type, as the unique_ptr needs to delete it.
ResultsServer::~ResultsServer() = default;

int ResultsServer::Bind()
{
    Parts& parts = *Inside;
    // Port 0 lets the system choose a free port, and the return value tells which; a set port, say
    // 8080, comes back as itself. Either way a failure gives -1.
    const int port = parts.Settings.Port == 0 ? parts.Http.bind_to_any_port(parts.Settings.Host)
                                              : (parts.Http.bind_to_port(parts.Settings.Host, parts.Settings.Port)
                                                     ? parts.Settings.Port
                                                     : -1);
    if (port < 0)
        throw Exception("cannot listen on " + parts.Settings.Host + ":" + std::to_string(parts.Settings.Port) +
                        " (in use, or not an address of this machine)");
    return port;
}

void ResultsServer::Serve()
{
    Parts& parts = *Inside;
    {
        std::lock_guard guard(parts.StartLock);
        // Checked under the same lock that sets Serving: either this sees the stop, or Stop sees
        // Serving and ends the loop.
        if (parts.StopWanted)
            return;
        parts.Serving = true;
    }
    parts.Http.listen_after_bind();
    // Lets a waiting Stop go on when the loop has ended before it was seen running; without it
    // that wait would not end.
    parts.Served = true;
}

void ResultsServer::Stop()
{
    Parts& parts = *Inside;
    bool serving = false;
    {
        std::lock_guard guard(parts.StartLock);
        parts.StopWanted = true;
        serving = parts.Serving;
    }
    // Serve has not begun, and will return without listening when it does.
    if (!serving)
        return;
    // The library ignores a stop before its loop runs.
    while (!parts.Http.is_running() && !parts.Served)
        std::this_thread::yield();
    parts.Http.stop();
}
