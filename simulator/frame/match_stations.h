// The station choice of the automatic point matching (dialog 139 "选择需要自动对点的站") without its
// window: "全部站" (all stations) or "指定站" (the stations typed into the edit field, separated by
// "," or given as ranges "a-b"), and the reading of the typed list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dcs::simulator {

struct CMatchStationsDlg {
    static constexpr int kDialog = 139;
    static constexpr const char* kCaption = "选择需要自动对点的站";
    static constexpr const char* kAllText = "全部站";
    static constexpr const char* kGivenText = "指定站";
    static constexpr const char* kExplanation = "以“，”分隔，或者以“a-b”表示从a号站到b号站";
    static constexpr int kAll = 1004;
    static constexpr int kGiven = 1005;
    static constexpr int kEdit = 1035;
    static constexpr std::size_t kMaxStations = 100;
    static constexpr std::size_t kMaxText = 199;

    std::int32_t m_nChoice = -1; // 0 all stations, 1 the given stations
    std::array<std::int32_t, kMaxStations> m_stations{};
    std::int32_t m_nStations = 0;

    // The edit field is enabled only while "指定站" is chosen.
    static bool editEnabled(std::int32_t choice) { return choice == 1; }

    // OK: the choice stored; for "指定站" the typed text (at most 199 characters) cleaned and read
    // into the stations. Returns the cleaned text, which goes back into the field.
    std::string OnOK(std::int32_t choice, const std::string& typed);
};

// Everything but ASCII digits, "," and "-" deleted (a full-width "，" too).
std::string CleanStationText(const std::string& text);

// The stations of a cleaned text, read left to right: digits gather a number; "-" makes it the
// start of a range; "," or the end of the text adds the number, or every number from the range's
// start up to it; at most 100 stations.
std::vector<std::int32_t> ParseStationList(const std::string& cleaned);

} // namespace dcs::simulator
