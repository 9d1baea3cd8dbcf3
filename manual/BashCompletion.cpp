// The bash completion script, made from the option table so that it knows
// every option the program knows.
#include "manual/ProgramManual.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace {

// `wanted` is a plain function pointer, so only lambdas without captures can be passed. Wanted
// options "json" and "csv" give "--json --csv", with no blank at either end; the script puts its
// own blanks around a list when it searches it.
std::string Joined(std::span<const LongOptionRow> options, bool (*wanted)(const LongOptionRow&))
{
    std::string words;
    for (const LongOptionRow& option : options)
        if (wanted(option))
            words += (words.empty() ? "--" : " --") + std::string(option.Name);
    return words;
}

// Each character of the program's name other than a letter or digit becomes '_', since the result
// has to serve as a shell function name: "strlcomp-bench" gives "_strlcomp_bench".
std::string FunctionName(std::string_view programName)
{
    std::string name = "_";
    for (const char c : programName)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The words of an option's Values, one by one.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    // Reading with >> skips runs of blanks, so an empty text gives no words and a doubled blank
    // gives no empty word.
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A pattern for names that end in `ending` in any case, as the program
// takes them: ".svg" gives "*.[sS][vV][gG]".
std::string AnyCaseEnding(const std::string& ending)
{
    std::string pattern = "*";
    for (const char c : ending) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A character without case, such as '.', has equal lower and upper forms and stands for
        // itself; a letter becomes a bracket pair that matches either form.
        pattern += lower == upper ? std::string(1, c) : std::string{'[', lower, upper, ']'};
    }
    return pattern;
}

// The case arm for the value of an option that says what its value may be:
// its words, or folders and the files with its endings. Results are read a
// line each, so that a name with blanks stays one.
std::string ValueArm(const LongOptionRow& option)
{
    std::string arm = "    --" + std::string(option.Name) + ")\n";
    if (TakesFileName(option)) {
        // Folders are offered whatever the endings, so that the user can walk down to a file. -X
        // drops the names that match its pattern and the '!' turns that round, so each compgen -f
        // keeps just the names with its ending.
        std::string sources = "compgen -d -- \"$cur\"";
        for (const std::string& ending : Words(option.Values))
            sources += "; compgen -f -X '!" + AnyCaseEnding(ending) + "' -- \"$cur\"";
        // mapfile reads from a process substitution because a pipe would run it in a subshell,
        // where the COMPREPLY it fills would be lost.
        arm += "        compopt -o filenames 2>/dev/null\n"
               "        mapfile -t COMPREPLY < <(" + sources + ")\n";
    } else {
        // The values stand between single quotes in the generated script, so the table's text must
        // not contain one.
        arm += "        mapfile -t COMPREPLY < <(compgen -W '" + std::string(option.Values) + "' -- \"$cur\")\n";
    }
    // The return ends the completion here. Without it a file option would go on to the script's
    // general file test, which replaces this reply with files of every ending.
    return arm + "        return\n        ;;\n";
}

}  // namespace

bool TakesFileName(const LongOptionRow& option)
{
    if (option.Argument == OptionArgument::Files)
        return true;
    // The value's leading word: "FILE" of "FILE...", "PATH" of "PATH[:SYMBOL,...]".
    std::string_view value = option.ValueName;
    // "PATH[:SYMBOL,...]" stops at index 4 and leaves "PATH". "JSONFILE" has no other character,
    // so wordEnd is npos and substr takes the whole name. An empty name leaves an empty word,
    // which matches neither test below.
    const std::size_t wordEnd = value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const std::string_view word = value.substr(0, wordEnd);
    return option.Argument == OptionArgument::Required && (word.ends_with("FILE") || word == "PATH");
}

std::string BashCompletionScript(std::string_view programName, std::span<const LongOptionRow> options)
{
    const std::string all = Joined(options, [](const LongOptionRow&) { return true; });
    const std::string fileValues = Joined(options, [](const LongOptionRow& o) {
        return o.Argument == OptionArgument::Required && TakesFileName(o);
    });
    // Required options fall into either this list or fileValues, never both. One listed here
    // without an arm of its own makes the script return an empty reply, so that nothing misleading
    // is offered for a free value.
    const std::string otherValues = Joined(options, [](const LongOptionRow& o) {
        return o.Argument == OptionArgument::Required && !TakesFileName(o);
    });
    const std::string fileLists = Joined(options, [](const LongOptionRow& o) {
        return o.Argument == OptionArgument::Files;
    });
    const std::string function = FunctionName(programName);
    std::string valueArms;
    for (const LongOptionRow& option : options)
        if (option.Argument == OptionArgument::Required && !option.Values.empty())
            valueArms += ValueArm(option);

    std::ostringstream out;
    // The order of the tests in the script matters. The '=' is resolved first, so that prev names
    // the option in both "--json file" and "--json=file"; then come the arms with known values,
    // the general lists, the walk back through a list of files, and last the option names. Blanks
    // around a list and around prev make the match one of whole words. The -n test is needed
    // because an empty prev would search for two blanks, which an empty list produces.
    out << "# bash completion for " << programName << "  -*- shell-script -*-\n"
        << "# Made by the build from the program's option table.\n\n"
        << function << "()\n{\n"
        << "    local long_options='" << all << "'\n"
        << "    local file_options='" << fileValues << "'\n"
        << "    local value_options='" << otherValues << "'\n"
        << "    local list_options='" << fileLists << "'\n"
        << R"(    local cur="${COMP_WORDS[COMP_CWORD]}" prev="" i word
    ((COMP_CWORD > 0)) && prev="${COMP_WORDS[COMP_CWORD - 1]}"
    # "--option=value" reaches us split at the '='.
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
        prev="${COMP_WORDS[COMP_CWORD - 2]}"
    fi
    COMPREPLY=()
    case $prev in
)" << valueArms << R"(    esac
    if [[ " $file_options $list_options " == *" $prev "* && -n $prev ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
    fi
    if [[ " $value_options " == *" $prev "* && -n $prev ]]; then
        return
    fi
    # Inside a list of files: every parameter up to the next long option or switch.
    if [[ $cur != --* && -n $list_options ]]; then
        for ((i = COMP_CWORD - 1; i > 0; i--)); do
            word="${COMP_WORDS[i]}"
            if [[ " $list_options " == *" $word "* ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                return
            fi
            [[ $word == --* || $word == [/-][bBvVcC] ]] && break
        done
    fi
    case $cur in
    --*) COMPREPLY=($(compgen -W "$long_options" -- "$cur")) ;;
    -*) COMPREPLY=($(compgen -W "-B -V -C $long_options" -- "$cur")) ;;
    *) COMPREPLY=($(compgen -W "/B /V /C $long_options" -- "$cur")) ;;
    esac
}
complete -F )" << function << ' ' << programName << '\n';
    return out.str();
}
