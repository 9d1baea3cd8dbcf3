// The reading of arbitrary parameter lists: a switch is found exactly when
// some parameter is "-" or "/" and its letter in either case, wherever it
// stands and however often, and nothing else names one, whatever long
// options stand around it.
#include "app/ProgramOptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Parameters are separated by zero bytes, as the system hands them over.
std::vector<std::string> SplitParameters(const uint8_t* data, size_t size)
{
    std::vector<std::string> parameters;
    if (size == 0)
        return parameters;
    parameters.emplace_back();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parameters.emplace_back();
        else
            parameters.back() += static_cast<char>(data[i]);
    }
    return parameters;
}

bool Expected(const std::vector<std::string>& parameters, char letter)
{
    const char lower = static_cast<char>(letter | 0x20);
    const char upper = static_cast<char>(letter & ~0x20);
    for (const std::string& parameter : parameters)
        for (const char prefix : {'-', '/'})
            for (const char form : {lower, upper})
                if (parameter == std::string{prefix, form})
                    return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> parameters = SplitParameters(data, size);
    const ProgramOptions options = ReadProgramOptions(parameters, true);

    if (options.AnyParameter != !parameters.empty()) {
        std::fprintf(stderr, "a parameter was missed\n");
        std::abort();
    }
    const struct {
        char Letter;
        bool Found;
    } switches[] = {{'C', options.Clean}, {'B', options.Benchmark}, {'V', options.Validate}};
    for (const auto& given : switches)
        if (given.Found != Expected(parameters, given.Letter)) {
            std::fprintf(stderr, "switch %c recognised wrongly\n", given.Letter);
            std::abort();
        }
    return 0;
}
