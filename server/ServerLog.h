#pragma once

#include <mutex>
#include <ostream>
#include <string>

// The server's log: one line per event, with the moment, from any of its
// threads. What a client sent is shown, never obeyed: control bytes are
// written as \xHH, so that no line can forge another.
class ServerLog {
public:
    explicit ServerLog(std::ostream& sink) : Sink(sink) {}
    void Say(const std::string& line);

private:
    std::ostream& Sink;
    std::mutex Lock;
};
