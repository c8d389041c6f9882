// The value timer's copy: AO and DO values into analog and digital simulator points, simulator
// values into the input entries, and indexes outside the areas passed over.
#include "simulator/exchange/value_transfer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dcs::simulator {
namespace {

// Checks the value copy in both directions on byte buffers that stand for eight analog doubles and
// eight digital bytes. Each test fills one side, runs the copy once and compares the other. The
// copy works on the buffers themselves, so results are read straight back from here.
struct Areas {
    Bytes analog = Bytes(8 * 8, 0);
    Bytes digital = Bytes(8, 0);
    SimulatorValues values() { return {analog, digital}; }
    double a(std::size_t i) const
    {
        double d;
        std::memcpy(&d, analog.data() + 8 * i, 8);
        return d;
    }
    void setA(std::size_t i, double d) { std::memcpy(analog.data() + 8 * i, &d, 8); }
};

CRelationshipItem output(LinkEntry& e, char type, std::int32_t index)
{
    CRelationshipItem r;
    r.m_pLink = &e;
    r.m_cSimType = type;
    r.m_nSimIndex = index;
    return r;
}

TEST(NexloValueTransfer, OutputValuesReachAnalogAndDigitalPoints)
{
    Areas s;
    LinkEntry ao1, ao2, ao3, ao4, do1, do2;
    ao1.m_dValue = 12.75;
    ao2.m_dValue = 0.1;
    ao3.m_dValue = 0.0999;
    // -0.5 is below 0.1 and still sets its point to 1 further down: size counts, not sign.
    ao4.m_dValue = -0.5;
    do1.m_nValue = 0x1FF;
    do2.m_nValue = -3;
    OutputRelations o;
    // Index 99 lies past the eight analog points and has to be passed over; so does digital index
    // 8 in the next line, the first beyond 0..7.
    o.ao = {output(ao1, 'A', 1), output(ao2, 'D', 1), output(ao3, 'D', 2), output(ao4, 'D', 3), output(ao1, 'A', 99)};
    o.dout = {output(do1, 'D', 4), output(do2, 'A', 2), output(do1, 'D', 8)};
    // The area starts zeroed, so only a 7 here shows that 0.0999 really writes a 0.
    s.digital[2] = 7;
    WriteOutputValues(o, s.values());
    EXPECT_EQ(s.a(1), 12.75);
    EXPECT_EQ(s.digital[1], 1); // 0.1 is "0.1 or more"
    EXPECT_EQ(s.digital[2], 0);
    EXPECT_EQ(s.digital[3], 1);
    EXPECT_EQ(s.digital[4], 0xFF); // the low byte
    EXPECT_EQ(s.a(2), -3.0);
}

TEST(NexloValueTransfer, SimulatorValuesReachTheInputEntries)
{
    Areas s;
    s.setA(1, 3.75);
    s.setA(2, -2.9);
    // Beyond the 32-bit range: the DI entry ends at the largest value, 2147483647, not a wrapped
    // one.
    s.setA(3, 1e12);
    s.digital[5] = 0xFF; // -1 as a signed byte
    s.digital[6] = 1;
    LinkTables links;
    const auto add = [&](LinkKind k, char type, std::int32_t index) -> LinkEntry& {
        LinkTable& t = links.table(k);
        t.openAt(t.count());
        LinkEntry& e = t[t.count() - 1];
        e.m_cSimType = type;
        e.m_nSimIndex = index;
        // 99 in both value fields marks an entry that the copy has left alone.
        e.m_dValue = 99;
        e.m_nValue = 99;
        return e;
    };
    LinkEntry& ai = add(LinkAI, 'A', 1);
    LinkEntry& rt = add(LinkRT, 'D', 5);
    LinkEntry& tc = add(LinkTC, 'A', 100); // outside the area: untouched
    LinkEntry& di1 = add(LinkDI, 'A', 2);
    LinkEntry& di2 = add(LinkDI, 'A', 3);
    LinkEntry& di3 = add(LinkDI, 'D', 6);
    ReadInputValues(links, s.values());
    EXPECT_EQ(ai.m_dValue.load(), 3.75);
    EXPECT_EQ(rt.m_dValue.load(), -1.0);
    EXPECT_EQ(tc.m_dValue.load(), 99.0);
    EXPECT_EQ(di1.m_nValue.load(), -2); // toward zero
    EXPECT_EQ(di2.m_nValue.load(), 2147483647);
    EXPECT_EQ(di3.m_nValue.load(), 1);
}

} // namespace
} // namespace dcs::simulator
