// Fuzz entry for the relation table file. The first byte chooses the form of the input:
//   0    the input after it is a whole file;
//   else the input after it is: a version choice (one byte), six counts (int32 each) and the tail
//        of a file (relation list and colours); the fixed link arrays between them are put in
//        here, at the size the chosen version's layout has, so that the fuzzer reaches the
//        relation list of a file of more than a megabyte.
// A file either loads completely (and then writes and reads back to the same bytes) or is
// refused with an ArchiveError that leaves the table as it was.
#include "simulator/relations/relation_table.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace dcs;
using namespace dcs::simulator;

Bytes composed(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::array<std::int32_t, 9> kVersions = {2,       100000,  2004319, 2004320, 2004625,
                                                             2004626, 2004627, 2005530, 2005531};
    ByteWriter w;
    w.u8(0); // an empty database path
    ByteReader in(ByteView(data, size));
    const std::int32_t v = kVersions[(in.remaining() ? in.u8() : 0) % kVersions.size()];
    std::array<std::int32_t, 6> counts{};
    for (auto& c : counts)
        c = in.remaining() >= 4 ? in.i32() : 0;
    if (v < 100000)
        w.i32(counts[0]);
    else
        w.i32(v);
    if (v > 2004319)
        w.i32(counts[0]);
    for (int i = 1; i <= 3; ++i)
        w.i32(counts[static_cast<std::size_t>(i)]);
    if (v >= 2004625) {
        w.i32(counts[4]);
        w.i32(counts[5]);
    }
    const std::size_t arrays = v > 2004625 ? 4 : 2;
    const std::size_t words = arrays * 50000 + 40000 + (v >= 2004625 ? 20000 : 0);
    for (std::size_t i = 0; i < words; ++i)
        w.i32(i < arrays * 50000 ? 0 : -1);
    for (std::size_t i = in.pos(); i < size; ++i)
        w.u8(data[i]);
    return w.take();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Bytes file = data[0] == 0 ? Bytes(data + 1, data + size) : composed(data + 1, size - 1);

    RelationTable table;
    table.m_nLinkedDI = 77;
    try {
        loadRelationTable(table, file, "fuzz.rst");
    } catch (const ArchiveError&) {
        if (table.m_nLinkedDI != 77 || !table.m_listRelation.IsEmpty())
            std::abort();
        return 0;
    }
    const Bytes once = storeRelationTable(table, table.m_strDatabasePath);
    RelationTable again;
    loadRelationTable(again, once, "again.rst");
    if (storeRelationTable(again, again.m_strDatabasePath) != once)
        std::abort();
    return 0;
}
