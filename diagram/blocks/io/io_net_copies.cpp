/*
 * Gathers light copies of the station input connectors from the saved diagrams and matches output
 * connectors against them. Build fills both lists from disk, and Renew later swaps one station's
 * copies for those of an open document; both go through Add, which tags each copy with its
 * station. CountReferrers then only reads the lists, so its result is as fresh as the last Build
 * or Renew.
 */
#include "diagram/blocks/io/io_net_copies.h"

#include "diagram/blocks/io/io_source_diagram.h"
#include "diagram/model/dovo_doc.h"
#include "platform/paths/paths.h"
#include "runfile/type_codes.h"

#include <algorithm>
#include <cctype>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

template <class T>
std::shared_ptr<T> CopyOf(const CIoNetInput& in, int station)
{
    auto c = std::make_shared<T>();
    // The type is copied because the default constructor used here does not run InitBlock.
    c->m_typeCode = in.m_typeCode;
    c->m_page = in.m_page;
    c->m_blockNumber = in.m_blockNumber;
    c->m_sourceStation = in.m_sourceStation;
    c->m_partnerPage = in.m_partnerPage;
    c->m_partnerBlock = in.m_partnerBlock;
    c->m_partnerKey = in.m_partnerKey;
    // Taken from the caller, since a connector's own station is not stored with it.
    c->m_ownStation = station;
    return c;
}

} // namespace

int DiagramFileStation(const std::filesystem::path& file)
{
    const std::string title = file.stem().string();
    if (title.size() <= 5 || title.rfind("dovo", 0) != 0 || file.extension() != ".fbd")
        return 0;
    // Skips "dovo" and one separator of any kind, then takes up to three characters: "dovo_12a"
    // gives "12a", trimmed to "12". A non-digit before a digit, as in "1a2", survives the trimming
    // and yields 0.
    std::string digits = title.substr(5, 3);
    while (!digits.empty() && !std::isdigit(static_cast<unsigned char>(digits.back())))
        digits.pop_back();
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return 0;
    return std::stoi(digits);
}

void NetInputCopies::Add(std::span<const std::shared_ptr<CQvObj>> objects, int station)
{
    for (const auto& obj : objects) {
        // rectCount carries the computation sequence number, which CountReferrers compares with
        // the partner key; objects where it is 0 are left out.
        if (obj->m_lineNumber != 0 || obj->rectCount == 0)
            continue;
        if (auto* a = dynamic_cast<const CIoNetAi*>(obj.get()))
            ai.push_back(CopyOf<CIoNetAi>(*a, station));
        else if (auto* d = dynamic_cast<const CIoNetDi*>(obj.get()))
            di.push_back(CopyOf<CIoNetDi>(*d, station));
    }
}

void NetInputCopies::Build(const std::filesystem::path& programFolder, std::span<const int> stations)
{
    Clear();
    const auto folder = programFolder.empty() ? resolvePath("\\Project\\Fbd") : resolvePath(programFolder, "\\Project\\Fbd");
    const auto known = stations.first(std::min<std::size_t>(stations.size(), 100));
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception, and the lists stay empty.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file())
            files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the order of the copies repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const int station = DiagramFileStation(f);
        if (station == 0 || std::find(known.begin(), known.end(), station) == known.end())
            continue;
        if (auto objects = ReadDiagramObjects(f))
            Add(*objects, station);
    }
}

void NetInputCopies::Renew(const CDovoDoc& doc)
{
    const int station = doc.m_station;
    // Old copies must go before Add appends the new ones, or the station's connectors would be
    // counted twice.
    std::erase_if(ai, [&](const auto& c) { return c->m_ownStation == station; });
    std::erase_if(di, [&](const auto& c) { return c->m_ownStation == station; });
    Add(doc.Objects(), station);
}

int CountReferrers(CQvObj& output, const NetInputCopies& copies)
{
    int count = 0;
    auto tally = [&](const auto& list) {
        // All four values must agree: an output on page 3, block 7, with sequence number 41 in
        // station 12 is matched only by a copy holding 12, 3, 7 and 41.
        for (const auto& c : list)
            if (c->m_partnerPage == output.m_page && c->m_partnerBlock == output.m_blockNumber &&
                c->m_partnerKey == output.rectCount && c->m_sourceStation == output.OwnStation())
                ++count;
    };
    if (output.m_typeCode == code(TypeCode::NETAO))
        tally(copies.ai);
    else if (output.m_typeCode == code(TypeCode::NETDO))
        tally(copies.di);
    // Written for other types too, as 0.
    output.m_partnerRef[0] = count;
    return count;
}

} // namespace dcs::diagram
