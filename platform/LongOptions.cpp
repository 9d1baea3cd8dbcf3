/*
 * Walks the command line once and sorts the long options into values, unknown parameters and
 * errors, guided by the caller's table. ParseLongOptions moves its index past the values an option
 * takes, so they are not examined as options themselves. Parameters that are neither long options
 * nor their values are passed over without a trace. Given and ValuesOf then search the collected
 * pairs by name.
 */
#include "platform/LongOptions.h"

#include "platform/CmdLineSwitch.h"

#include <algorithm>

namespace {

// The pointer leads into the caller's table; it is nullptr when no row has exactly this name.
const LongOptionRow* Find(std::span<const LongOptionRow> table, std::string_view name)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const LongOptionRow& row) {
        return row.Name == name;
    });
    return found == table.end() ? nullptr : &*found;
}

bool NamesAnySwitch(const std::string& parameter)
{
    return parameter.size() == 2 && NamesCmdLineSwitch(parameter, parameter[1]);
}

// A parameter that may stand as an option's separate value: anything but
// another long option or a switch.
bool CanBeValue(const std::string& parameter)
{
    return !LooksLikeLongOption(parameter) && !NamesAnySwitch(parameter);
}

}  // namespace

bool ParsedOptions::Given(std::string_view name) const
{
    return std::any_of(Values.begin(), Values.end(), [&](const auto& value) { return value.first == name; });
}

std::vector<std::string> ParsedOptions::ValuesOf(std::string_view name) const
{
    // Repeated options add up, in the order given.
    std::vector<std::string> values;
    for (const auto& [option, value] : Values)
        if (option == name)
            values.push_back(value);
    return values;
}

bool LooksLikeLongOption(const std::string& parameter)
{
    return parameter.size() > 2 && parameter.compare(0, 2, "--") == 0;
}

ParsedOptions ParseLongOptions(const std::vector<std::string>& parameters, std::span<const LongOptionRow> table)
{
    ParsedOptions parsed;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& parameter = parameters[i];
        if (!LooksLikeLongOption(parameter))
            continue;
        const std::size_t equals = parameter.find('=');
        // For "--json=a=b" the first '=' is at 6, so the name is the 4 characters from 2 on and
        // the value is "a=b".
        const std::string name = parameter.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const LongOptionRow* row = Find(table, name);
        if (!row) {
            // A separate word after an unknown option is not taken with it.
            parsed.Unknown.push_back(parameter);
            continue;
        }
        const std::string shown = "--" + name;
        if (row->Argument == OptionArgument::None) {
            if (equals != std::string::npos)
                parsed.Errors.push_back("option " + shown + " takes no value");
            else
                parsed.Values.emplace_back(name, std::string());
            continue;
        }
        std::vector<std::string> values;
        if (equals != std::string::npos) {
            values.push_back(parameter.substr(equals + 1));
        } else if (i + 1 < parameters.size() && CanBeValue(parameters[i + 1])) {
            values.push_back(parameters[++i]);
        }
        // Runs after "=" too: "--compare=a b c" yields a, b and c.
        if (row->Argument == OptionArgument::Files)
            while (i + 1 < parameters.size() && CanBeValue(parameters[i + 1]))
                values.push_back(parameters[++i]);
        // One empty value, as from "--json=", rejects the option with all its values; the
        // parameters it took stay consumed.
        if (values.empty() || std::any_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); })) {
            parsed.Errors.push_back("option " + shown + " needs " +
                                    (row->ValueName.empty() ? std::string("a value") : std::string(row->ValueName)));
            continue;
        }
        for (std::string& value : values)
            parsed.Values.emplace_back(name, std::move(value));
    }
    return parsed;
}
