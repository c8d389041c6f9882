// The station choice of the automatic point matching.
#include "simulator/frame/match_stations.h"

#include <algorithm>
#include <optional>

namespace dcs::simulator {

std::string CleanStationText(const std::string& text)
{
    std::string cleaned;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == ',' || c == '-')
            cleaned += c;
    return cleaned;
}

std::vector<std::int32_t> ParseStationList(const std::string& cleaned)
{
    std::vector<std::int32_t> stations;
    std::string buffer;
    std::optional<long long> rangeStart;
    const auto number = [](const std::string& digits) {
        // Station numbers are small; a longer run of digits is held at a value no station has.
        long long n = 0;
        for (char c : digits) {
            n = n * 10 + (c - '0');
            if (n > 1'000'000'000)
                return 1'000'000'000LL;
        }
        return n;
    };
    const auto add = [&stations](long long n) {
        if (stations.size() < CMatchStationsDlg::kMaxStations)
            stations.push_back(static_cast<std::int32_t>(n));
    };
    // A number ends at "," or at the end of the text; the last character is first added to the
    // buffer, so a text ending in "-" ("2-") still gives its number.
    const auto take = [&] {
        std::size_t digits = 0;
        while (digits < buffer.size() && buffer[digits] >= '0' && buffer[digits] <= '9')
            ++digits;
        if (digits > 0) {
            const long long n = number(buffer.substr(0, digits));
            if (rangeStart) {
                for (long long s = *rangeStart; s <= n && stations.size() < CMatchStationsDlg::kMaxStations; ++s)
                    add(s);
            } else {
                add(n);
            }
        }
        rangeStart.reset();
        buffer.clear();
    };
    for (std::size_t i = 0; i < cleaned.size() && stations.size() < CMatchStationsDlg::kMaxStations; ++i) {
        const char c = cleaned[i];
        if (i + 1 == cleaned.size()) {
            buffer += c;
            take();
        } else if (c >= '0' && c <= '9') {
            buffer += c;
        } else if (c == '-') {
            if (!buffer.empty())
                rangeStart = number(buffer);
            buffer.clear();
        } else if (c == ',') {
            take();
        }
    }
    return stations;
}

std::string CMatchStationsDlg::OnOK(std::int32_t choice, const std::string& typed)
{
    m_nChoice = choice;
    if (choice != 1)
        return typed;
    std::string cleaned = CleanStationText(typed.substr(0, std::min(typed.size(), kMaxText)));
    const std::vector<std::int32_t> stations = ParseStationList(cleaned);
    m_stations.fill(0);
    for (std::size_t i = 0; i < stations.size(); ++i)
        m_stations[i] = stations[i];
    m_nStations = static_cast<std::int32_t>(stations.size());
    return cleaned;
}

} // namespace dcs::simulator
