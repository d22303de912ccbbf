#pragma once
// The value after an option on the command line. A word that looks like an
// option ("--altitude", "-x") is never taken as a value: "-o --altitude"
// forgot the file name, and a file named "--altitude" is not what was meant.
// A negative number ("-5") is a value; "-" alone is one only where the
// option allows standard output.
#include <string>
#include <vector>

namespace velmora::cli {

enum class DashValue { Refused, StandardOutput };

// args[i] is the option; returns args[i + 1] and steps i past it. Throws
// UsageError when there is none or it looks like an option.
std::string TakeOptionValue(const std::vector<std::string>& args, size_t& i, const std::string& option,
                            DashValue dash = DashValue::Refused);

// The same check for a value given as "--name=value".
void CheckOptionValue(const std::string& option, const std::string& value, DashValue dash = DashValue::Refused);

}  // namespace velmora::cli
