// The table of changes made to a point database file between two chunks of its load, run against
// any reader of the file: a file written in place meanwhile (cut, grown, copied over, its time
// set) is refused with the programs' message that names it, and nothing of it is kept; a change
// that leaves the file's bytes alone (a link made and removed, another file renamed over the path,
// a mode change) lets the reader load the file it opened, whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace dcs::testing {

// What a reader made of the file.
struct ReaderOutcome {
    bool loaded = false;
    // A text that tells the versions of the table's file apart (takenText), "" when the reader
    // kept nothing.
    std::string taken;
    // What the reader said (its messages joined).
    std::string message;
};

// Reads the point database `file`, calling `chunkRead` after each chunk read with the number of
// bytes read so far.
using ChunkedDatabaseReader = std::function<ReaderOutcome(const std::filesystem::path& file,
                                                          const std::function<void(std::uint64_t)>& chunkRead)>;

// The table for one reader, with the database at `file` (its folders are made). The file's header
// has the marker -1, so that every reading of the header takes it alike; its two versions differ
// in their network address ("192.168.1.255", "192.168.2.255"), their station's number and their
// analog inputs' tags, and have the same size.
void expectChangesDuringLoadRefusedOrLoadedWhole(const std::filesystem::path& file,
                                                 const ChunkedDatabaseReader& reader);

// The text for `taken`: the first station's number and the analog inputs' count and last tag, ""
// when both lists are empty.
template <class Stations, class Analog>
std::string takenText(const Stations& stations, const Analog& ai)
{
    if (stations.IsEmpty() && ai.IsEmpty())
        return {};
    std::string text =
        "station " + (stations.IsEmpty() ? std::string("-") : std::to_string(stations.GetAt(0)->m_station));
    text += ", " + std::to_string(ai.GetCount()) + " AI";
    if (!ai.IsEmpty())
        text += ", last " + ai.GetAt(ai.GetCount() - 1)->m_tag;
    return text;
}

} // namespace dcs::testing
