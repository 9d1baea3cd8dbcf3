#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Every failure in the tool is an exception that carries a plain message;
// handlers show that message to the user or turn it into a "Failed" line.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A failed operating-system call: the error code and the system's own text.
class EOSError : public Exception {
public:
    EOSError(int errorCode, const std::string& message) : Exception(message), ErrorCode(errorCode) {}
    // Builds the message from errno-style code: "System Error.  Code: N.\n<strerror text>".
    static EOSError FromErrorCode(int errorCode);
    int ErrorCode;
};

// A text that should have been a number was not.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A processor fault (invalid access, illegal instruction, arithmetic fault)
// raised while guarded code ran; see FaultGuard.h.
class EProcessorFault : public Exception {
public:
    EProcessorFault(int signalNumber, const std::string& message, std::uintptr_t address = 0,
                    std::uintptr_t instructionAddress = 0)
        : Exception(message), SignalNumber(signalNumber), Address(address), InstructionAddress(instructionAddress) {}
    int SignalNumber;
    // The address the faulting access aimed at (or the faulting instruction's).
    std::uintptr_t Address;
    // Where the faulting instruction lies; 0 when unknown.
    std::uintptr_t InstructionAddress;
};
