// Fuzz entry for the relation table file. The first byte chooses the form of the input:
//   0    the input after it is a whole file;
//   else the input after it is: a version choice (one byte), six counts (int32 each) and the tail
//        of a file (relation list and colours); the fixed link arrays between them are put in
//        here, at the size the chosen version's layout has, so that the fuzzer reaches the
//        relation list of a file of more than a megabyte.
// A file either loads completely (and then writes and reads back to the same bytes) or is
// refused with an ArchiveError that leaves the table as it was. The megabyte of each version's
// fixed arrays is composed once, and the tables and buffers are kept from input to input (an
// input changes nothing that the next one reads before it is set again).
#include "simulator/relations/relation_table.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace dcs;
using namespace dcs::simulator;

constexpr std::array<std::int32_t, 9> kVersions = {2, 100000, 2004319, 2004320, 2004625,
                                                    2004626, 2004627, 2005530, 2005531};

// The start of a file of version v up to the end of its fixed arrays: an empty database path,
// the version word (or the AI count in its place), the counts, the arrays; and where the counts
// go (offset, index among the input's six counts AI, DI, RT, TC, AO, DO).
struct Head {
    Bytes bytes;
    std::vector<std::pair<std::size_t, std::size_t>> counts;
};

Head head(std::int32_t v)
{
    Head h;
    ByteWriter w;
    const auto count = [&](std::size_t which) {
        h.counts.emplace_back(w.size(), which);
        w.i32(0);
    };
    w.u8(0);
    if (v < 100000) {
        count(0);
    } else {
        w.i32(v);
        if (v > 2004319)
            count(0);
    }
    for (std::size_t i = 1; i <= 3; ++i)
        count(i);
    if (v >= 2004625) {
        count(4);
        count(5);
    }
    const std::size_t arrays = v > 2004625 ? 4 : 2;
    const std::size_t words = arrays * 50000 + 40000 + (v >= 2004625 ? 20000 : 0);
    for (std::size_t i = 0; i < words; ++i)
        w.i32(i < arrays * 50000 ? 0 : -1);
    h.bytes = w.take();
    return h;
}

// The composed file: the head of its version, kept from input to input, with the input's counts
// and its tail.
ByteView compose(const std::uint8_t* data, std::size_t size)
{
    static std::array<Head, kVersions.size()> heads = [] {
        std::array<Head, kVersions.size()> all;
        for (std::size_t i = 0; i < kVersions.size(); ++i)
            all[i] = head(kVersions[i]);
        return all;
    }();
    static std::array<std::size_t, kVersions.size()> headSizes = [] {
        std::array<std::size_t, kVersions.size()> sizes{};
        for (std::size_t i = 0; i < kVersions.size(); ++i)
            sizes[i] = heads[i].bytes.size();
        return sizes;
    }();
    ByteReader in(ByteView(data, size));
    const std::size_t version = (in.remaining() ? in.u8() : 0) % kVersions.size();
    Head& h = heads[version];
    std::array<std::int32_t, 6> counts{};
    for (auto& c : counts)
        c = in.remaining() >= 4 ? in.i32() : 0;
    h.bytes.resize(headSizes[version]);
    for (const auto& [at, which] : h.counts)
        storeLE<std::int32_t>(h.bytes.data() + at, counts[which]);
    h.bytes.insert(h.bytes.end(), data + in.pos(), data + size);
    return h.bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Bytes once, twice;
    static RelationTable table, again;
    const ByteView file = data[0] == 0 ? ByteView(data + 1, size - 1) : compose(data + 1, size - 1);

    // What a refused file must leave as it was: a count and the relation list of the last table.
    // (The colours are those of a new table, as a file without colours keeps them.)
    table.m_colors = defaultRelationColours();
    table.m_nLinkedDI = 77;
    const std::size_t relations = table.m_listRelation.GetCount();
    try {
        loadRelationTable(table, file, "fuzz.rst");
    } catch (const ArchiveError&) {
        if (table.m_nLinkedDI != 77 || table.m_listRelation.GetCount() != relations)
            std::abort();
        return 0;
    }
    once = storeRelationTable(table, table.m_strDatabasePath, std::move(once));
    loadRelationTable(again, once, "again.rst");
    twice = storeRelationTable(again, again.m_strDatabasePath, std::move(twice));
    if (twice != once)
        std::abort();
    return 0;
}
