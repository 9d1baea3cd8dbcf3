#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

class ResultsStore;

// The largest body a submission may have unless --max-body says otherwise:
// a batch of the twelve built-ins is about 270 KB, so this takes batches of
// some hundreds of loaded candidates.
inline constexpr std::size_t DefaultMaxBodyBytes = 16 * 1024 * 1024;

struct ServerSettings {
    std::string Host = "127.0.0.1";
    int Port = 8080;  // 0: any free port
    std::size_t MaxBodyBytes = DefaultMaxBodyBytes;
};

// The results server over HTTP: the submit endpoint and the results page
// with its read API, on the threads of its HTTP library, over one store.
class ResultsServer {
public:
    ResultsServer(ResultsStore& store, const ServerSettings& settings, std::ostream& log);
    ~ResultsServer();
    ResultsServer(const ResultsServer&) = delete;
    ResultsServer& operator=(const ResultsServer&) = delete;

    // Takes the address and returns the port it listens on (the one chosen
    // for port 0). Raises Exception when the address cannot be had.
    int Bind();
    // Serves until Stop; from another thread, or after a signal.
    void Serve();
    // Safe from any thread; Serve then returns.
    void Stop();

private:
    struct Parts;
    std::unique_ptr<Parts> Inside;
};
