/*
 * TakeOptionValue checks that a next word exists, runs CheckOptionValue on it, and only then
 * advances i.
 */
#include "option_value.h"

#include "cli.h"
#include "units/entry_number.h"

namespace velmora::cli {

void CheckOptionValue(const std::string& option, const std::string& value, DashValue dash) {
    if (value == "-") {
        if (dash == DashValue::StandardOutput) return;
        throw UsageError{option + " -: standard output is not a choice here (name a file)"};
    }
    // A word led by a dash is a value only when ReadEntryNumber reads it as a number, as with
    // "-5".
    if (value.size() > 1 && value[0] == '-' && !ReadEntryNumber(value, option).value)
        throw UsageError{option + " needs a value, not the option '" + value + "' (try --help)"};
}

std::string TakeOptionValue(const std::vector<std::string>& args, size_t& i, const std::string& option,
                            DashValue dash) {
    if (i + 1 >= args.size()) throw UsageError{option + " needs a value (try --help)"};
    const std::string& value = args[i + 1];
    CheckOptionValue(option, value, dash);
    // i moves only after the check passes, so a throw leaves the caller's index unchanged.
    ++i;
    return value;
}

}  // namespace velmora::cli
