// The partner unit's address: the cases of a redundant pair's changeover and networks, and the
// stations whose address cannot be formed.
#include "diagram/online/station_addresses.h"
#include "diagram/online/tests/online_fixture.h"

#include <gtest/gtest.h>

namespace dcs::diagram::test {
namespace {

// The accepted strings cover both ends of the octet range, 0 and 255. The refused ones each break
// one rule: three or five parts, 256, an empty part, a letter, nothing at all, a trailing blank, a
// sign, and a first octet of 1000.
TEST(DottedAddress, OnlyFourDecimalOctetsParse)
{
    EXPECT_EQ(ParseDottedAddress("10.1.1.3"), (std::array<int, 4>{10, 1, 1, 3}));
    EXPECT_EQ(ParseDottedAddress("255.0.0.255"), (std::array<int, 4>{255, 0, 0, 255}));
    for (const char* bad : {"10.1.1", "10.1.1.3.4", "10.1.1.256", "10..1.3", "10.1.1.x", "", "10.1.1.3 ", "-1.1.1.1",
                            "1000.1.1.1"})
        EXPECT_FALSE(ParseDottedAddress(bad)) << bad;
    EXPECT_EQ(FormatDottedAddress(10, 1, 2, 53), "10.1.2.53");
}

// One row of the table. An empty `expected` occurs both when there is simply no partner to reach
// and when the address cannot be formed; `problem` tells the two apart, being true only where a
// message must come back.
struct PartnerCase {
    const char* name;
    bool ownNumber, partnerA, partnerB;
    int netA, netB;
    const char* address; // node record's address (nullptr: no record)
    const char* expected;
    bool problem;
};

TEST(PartnerAddress, Table)
{
    // With the own number the partner's last octet is 50 higher (3 becomes 53), otherwise it
    // stays; network B adds 1 to the third octet. When both networks would do, A is taken. The
    // last two rows overflow: 210 + 50 = 260 and 255 + 1 = 256.
    const PartnerCase cases[] = {
        {"main has the own number, partner on B only", true, false, true, 1, 1, "10.1.1.3", "10.1.2.53", false},
        {"after a changeover, partner on B", false, false, true, 1, 1, "10.1.1.3", "10.1.2.3", false},
        {"after a changeover, partner on A", false, true, true, 1, 1, "10.1.1.3", "10.1.1.3", false},
        {"own network A down: only B", true, true, true, 0, 1, "10.1.1.3", "10.1.2.53", false},
        {"own networks down: no partner, nothing told", true, true, true, 0, 0, "10.1.1.3", "", false},
        {"partner unreachable: no partner, nothing told", true, false, false, 1, 1, nullptr, "", false},
        {"no node record", true, true, false, 1, 1, nullptr, "", true},
        {"address without three points", true, true, false, 1, 1, "10.1.1", "", true},
        {"octet + 50 beyond 255", true, true, false, 1, 1, "10.1.1.210", "", true},
        {"third octet + 1 beyond 255", false, false, true, 1, 1, "10.1.255.3", "", true},
    };
    for (const auto& c : cases) {
        CDovoDoc doc;
        PointDatabase db;
        SetStatus(doc, 3, true, c.ownNumber, c.partnerA, c.partnerB);
        doc.m_netAAvailable = c.netA;
        doc.m_netBAvailable = c.netB;
        // A record of another station stands first in the list, so a lookup that ignored the
        // station number would return 10.9.x.x, even in the rows without a record for station 3.
        AddNode(db, 2, "10.9.9.9");
        if (c.address)
            AddNode(db, 3, c.address);
        const PartnerAddress p = ComputePartnerAddress(doc, 3, db.listNodeProp);
        EXPECT_EQ(p.address, c.expected) << c.name;
        EXPECT_EQ(!p.problem.empty(), c.problem) << c.name << ": " << p.problem;
    }
}

} // namespace
} // namespace dcs::diagram::test
