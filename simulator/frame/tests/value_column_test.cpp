// The texts of the relation list's value column: each kind of relation with values worked out by
// hand, and the relations that get no text.
#include "simulator/frame/value_column.h"
#include "simulator/links/link_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace dcs::simulator {
namespace {

CRelationshipItem relation(char dcsKind, char simType, std::int32_t index, LinkEntry* link = nullptr)
{
    CRelationshipItem r;
    r.m_cDcsKind = dcsKind;
    r.m_cDirection = (dcsKind == 'A' || dcsKind == 'D') ? '<' : '>';
    r.m_cSimType = simType;
    r.m_nSimIndex = index;
    r.m_pLink = link;
    return r;
}

TEST(NexloValueColumn, TextOfEachKind)
{
    std::array<std::uint8_t, 3 * sizeof(double)> analog{};
    const double v = -1.2344;
    std::memcpy(analog.data() + 2 * sizeof(double), &v, sizeof v);
    std::array<std::uint8_t, 3> digital{0, 0xFF, 1};
    const SimulatorValues values{analog, digital};
    LinkEntry ao, dout;
    ao.m_dValue = 2.25;
    dout.m_nValue = -7;
    CRelationshipItem invalid = relation('a', 'A', 2);
    invalid.m_bValid = 0;

    struct Case {
        CRelationshipItem r;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {relation('a', 'A', 2), "-1.234"},  // an analog simulator value, three decimals
        {relation('t', 'D', 1), "-1"},      // a digital byte, signed
        {relation('d', 'D', 2), "1"},
        {relation('A', 'A', 1, &ao), "2.250"}, // the received AO value, whatever the simulator side
        {relation('D', 'A', 1, &dout), "-7"},
        {relation('A', 'A', 1), std::nullopt}, // no link entry
        {invalid, std::nullopt},
        {relation('a', 'A', 3), std::nullopt}, // beyond the analog area
        {relation('d', 'D', 3), std::nullopt},
        {relation('a', 'A', -1), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelationValueText(c.r, values), c.text) << c.r.m_cDcsKind << c.r.m_cSimType << c.r.m_nSimIndex;
}

} // namespace
} // namespace dcs::simulator
