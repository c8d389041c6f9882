// The copies of every station input connector of the project (g_listNetAiCopies,
// g_listNetDiCopies): built from the saved diagram files of all stations, renewed for a station
// after its diagram is saved, and read by the output connectors to count who names them.
#pragma once

#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_di.h"

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace dcs::diagram {

class CDovoDoc;

struct NetInputCopies {
    std::vector<std::shared_ptr<CIoNetAi>> ai; // NETAI
    std::vector<std::shared_ptr<CIoNetDi>> di; // NETDI

    void Clear() { ai.clear(), di.clear(); }
    // Reads every "dovo*.fbd" of "\Project\Fbd" below the folder whose station (characters 6 to 8
    // of the name, trailing non-digits dropped) is one of the given stations (at most 100
    // compared); files that cannot be read are passed over.
    void Build(const std::filesystem::path& programFolder, std::span<const int> stations);
    // After a save: the copies of the document's station are replaced by its input connectors.
    void Renew(const CDovoDoc& doc);
    // Appends a copy of each input connector of the list, standing in the given station.
    void Add(std::span<const std::shared_ptr<CQvObj>> objects, int station);
};

// The station a diagram file name stands for ("dovo_12.fbd" -> 12), or 0 when the name is not one
// of a diagram file.
int DiagramFileStation(const std::filesystem::path& file);

// The number of copies that name this output connector (same page, block number, key and station);
// stored in its first reference word, as its drawing does.
int CountReferrers(CQvObj& output, const NetInputCopies& copies);

} // namespace dcs::diagram
