#include "platform/ConsoleOutput.h"

#include "platform/EscapedBytes.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct ConsoleStream {
    int Descriptor;
    // Set once a write failed, or when the descriptor was closed at start.
    std::atomic<bool> Ended{false};
    bool Closed = false;  // closed at start
};

ConsoleStream Output{STDOUT_FILENO};
ConsoleStream Errors{STDERR_FILENO};
std::atomic<bool> Cut{false};

// Writes all of `text`; 0 when it was, else the system's error code (EBADF
// for a descriptor that was closed at start).
int WriteAll(ConsoleStream& stream, const std::string& text)
{
    if (stream.Ended) {
        Cut = true;
        return stream.Closed ? EBADF : EIO;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(stream.Descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            const int error = count < 0 ? errno : EIO;
            stream.Ended = true;
            Cut = true;
            return error;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

bool WriteLine(ConsoleStream& stream, const std::string& line)
{
    return WriteAll(stream, line + "\n") == 0;
}

// True when the descriptor was closed and is now /dev/null.
bool PlugIfClosed(int descriptor)
{
    if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF)
        return false;
    // The lowest free descriptor is the one that was closed, since the
    // lower ones are checked first.
    const int plug = ::open("/dev/null", O_RDWR);
    if (plug >= 0 && plug != descriptor)
        ::close(plug);
    return true;
}

}  // namespace

void ProtectConsoleOutput()
{
    std::signal(SIGPIPE, SIG_IGN);
    PlugIfClosed(STDIN_FILENO);
    for (ConsoleStream* stream : {&Output, &Errors})
        if (PlugIfClosed(stream->Descriptor)) {
            stream->Closed = true;
            stream->Ended = true;
        }
}

bool WriteOutputLine(const std::string& line)
{
    return WriteLine(Output, line);
}

bool WriteErrorLine(const std::string& line)
{
    return WriteLine(Errors, line);
}

int WriteOutputText(const std::string& text)
{
    return WriteAll(Output, text);
}

int WriteErrorText(const std::string& text)
{
    return WriteAll(Errors, text);
}

std::string WithoutControlBytes(const std::string& text)
{
    return EscapedBytes(text, [](unsigned char byte) { return (byte >= 0x20 && byte != 0x7F) || byte == '\n'; });
}

bool ConsoleOutputCut()
{
    return Cut;
}

int ExitCodeWithOutputCut(int exitCode)
{
    return exitCode == 0 && ConsoleOutputCut() ? OutputCutExitCode : exitCode;
}
