// zemfi_tool: sets and reads the variables and command words of the simulator stand-in.
//   zemfi_tool [--table <point table>] get <index or name>
//   zemfi_tool [--table <point table>] set <index or name> <value>
//   zemfi_tool command <0..9> [<value>]
// An index is the library's (the point table's index plus 1); a name is looked up in the point
// table ($ZEMFI_POINT_TABLE or MMI.LST in the program folder unless --table names one).
#include "platform/text/text.h"
#include "sample_plant/zemfi_area/zemfi_area.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dcs::zemfi;

// Reads or changes one variable or command word in the shared area and prints the value the area
// then holds. main checks the argument count, opens the area and branches: a command word is
// addressed by number alone, while get and set resolve their target through indexOf. Status 2
// means wrong usage, 1 a refused argument or a shared memory error.
int usage()
{
    std::fputs("usage: zemfi_tool [--table <file>] get <index|name>\n"
               "       zemfi_tool [--table <file>] set <index|name> <value>\n"
               "       zemfi_tool command <0..9> [<value>]\n",
               stderr);
    return 2;
}

// The whole text must be consumed, so "1O" gives nothing. from_chars also accepts "inf" and "nan",
// which the finite check turns away.
std::optional<double> numberOf(std::string_view text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Text that is wholly an integer is returned unchecked, so the caller must test its range; the
// rest is converted to GBK for the name lookup.
std::optional<std::int32_t> indexOf(std::string_view text, const ZemfiNames& names)
{
    std::int32_t index = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec == std::errc() && end == text.data() + text.size())
        return index;
    return names.find(dcs::utf8ToGbk(text));
}

// to_chars writes the shortest text that reads back as the same double, 0.1 as "0.1", and adds no
// terminating NUL, hence the explicit length.
void print(double v)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::printf("%.*s\n", static_cast<int>(end - buf), buf);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::filesystem::path table = pointTableFile();
    // The option and its path are removed so that args[0] is the verb from here on.
    if (args.size() >= 2 && args[0] == "--table") {
        table = std::string(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 2 || args.size() > 3)
        return usage();
    try {
        ZemfiArea area = ZemfiArea::open();
        if (args[0] == "command") {
            const auto number = numberOf(args[1]);
            // Range and wholeness are tested on the double, before the cast: "3.0" passes as 3,
            // "2.5" is refused.
            if (!number || *number < 0 || *number >= kCommandWords || *number != std::floor(*number)) {
                std::fprintf(stderr, "zemfi_tool: no command word %.*s\n", static_cast<int>(args[1].size()), args[1].data());
                return 1;
            }
            const auto n = static_cast<std::int32_t>(*number);
            if (args.size() == 3) {
                const auto value = numberOf(args[2]);
                if (!value) {
                    std::fprintf(stderr, "zemfi_tool: not a number: %.*s\n", static_cast<int>(args[2].size()), args[2].data());
                    return 1;
                }
                area.setCommand(n, *value);
            }
            print(area.command(n));
            return 0;
        }
        const bool set = args[0] == "set";
        // set needs exactly three arguments and get exactly two, so "get 5 1" ends in the usage
        // text.
        if ((!set && args[0] != "get") || (set != (args.size() == 3)))
            return usage();
        const ZemfiNames names = ZemfiNames::fromFile(table);
        const auto index = indexOf(args[1], names);
        if (!index || *index < 1 || *index >= kVariableCount) {
            std::fprintf(stderr, "zemfi_tool: no variable %.*s\n", static_cast<int>(args[1].size()), args[1].data());
            return 1;
        }
        if (set) {
            // Parsed before the write, so a refused value leaves the variable as it was.
            const auto value = numberOf(args[2]);
            if (!value) {
                std::fprintf(stderr, "zemfi_tool: not a number: %.*s\n", static_cast<int>(args[2].size()), args[2].data());
                return 1;
            }
            area.setVariable(*index, *value);
        }
        print(area.variable(*index));
        return 0;
    } catch (const dcs::ShmError& e) {
        std::fprintf(stderr, "zemfi_tool: %s\n", e.what());
        return 1;
    }
}
