// Damaged picture records: every shortened seed record and every seed record with one byte
// changed either loads or is refused with an archive error, and a shortened one is always refused.
#include "graphics/model/graphic_classes.h"
#include "graphics/model/object_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace dcs::graphics {
namespace {

std::vector<std::pair<std::string, Bytes>> seeds()
{
    std::vector<std::pair<std::string, Bytes>> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(DCS_TEST_DATA_DIR) / "fuzz" / "corpus")) {
        std::ifstream in(e.path(), std::ios::binary);
        out.emplace_back(e.path().filename().string(), Bytes(std::istreambuf_iterator<char>(in), {}));
    }
    return out;
}

TEST(PictureDamagedRecords, SeedsOfEveryClassLoad)
{
    // Every seed, in the editor's form or in the stations' (the "_station" seeds), is stored in the
    // form it was read, byte for byte.
    const auto all = seeds();
    EXPECT_EQ(all.size(), 37u);
    for (const auto& [name, bytes] : all) {
        DrawObjectList list = LoadDrawList(bytes, graphicClassRegistry(), name);
        ASSERT_EQ(list.size(), 1u) << name;
        EXPECT_EQ(StoreDrawList(list), bytes) << name;
    }
}

TEST(PictureDamagedRecords, ShortenedRecordsAreRefused)
{
    for (const auto& [name, bytes] : seeds()) {
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(LoadDrawList(cut, graphicClassRegistry(), name), ArchiveError) << name << " " << n;
        }
    }
}

TEST(PictureDamagedRecords, ChangedBytesLoadOrAreRefused)
{
    for (const auto& [name, bytes] : seeds()) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            for (std::uint8_t v : {0x00, 0x7F, 0x80, 0xFF}) {
                Bytes changed = bytes;
                changed[i] = v;
                try {
                    DrawObjectList list = LoadDrawList(changed, graphicClassRegistry(), name);
                    StoreDrawList(list);
                } catch (const ArchiveError&) {
                }
            }
        }
    }
}

} // namespace
} // namespace dcs::graphics
