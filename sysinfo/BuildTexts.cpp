// What the build was made with. The macros are those of this translation
// unit, which is compiled with the flags of the whole build.
#include "sysinfo/SystemInfoUnit.h"

#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// __has_feature stands in an #if of its own, because a compiler without it could not parse the
// call even after a defined() test in the same condition.
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

#ifdef NDEBUG
constexpr bool Assertions = false;
#else
constexpr bool Assertions = true;
#endif

#ifdef __OPTIMIZE__
constexpr bool Optimised = true;
#else
constexpr bool Optimised = false;
#endif

std::string Setting(char letter, bool on)
{
    // The braces list two characters, giving "A+" for 'A' and true; parentheses would select the
    // constructor taking a count and a character.
    return std::string{letter, on ? '+' : '-'};
}

}  // namespace

std::string CompilerNameText()
{
#if defined(__clang__)
    // Clang is tested first because it defines __GNUC__ as well and would otherwise be reported as
    // GCC.
    return "Clang-" + std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__) + "." +
           std::to_string(__clang_patchlevel__);
#elif defined(__GNUC__)
    return "GCC-" + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
           std::to_string(__GNUC_PATCHLEVEL__);
#else
    return "UnknownCompiler";
#endif
}

std::string BuildArchitectureText()
{
#if defined(__x86_64__)
    return "x86-64";
#elif defined(__i386__)
    return "i386";
#else
    return "unknown";
#endif
}

std::string CompilerSettingsText()
{
    // An optimised build with NDEBUG and no sanitizer gives "A- S- O+".
    return Setting('A', Assertions) + " " + Setting('S', Sanitized) + " " + Setting('O', Optimised);
}
