// Binding, scaling and the launcher write list, against values worked out by hand.
#include "gateways/gateway/core/exchange_binding.h"
#include "gateways/gateway/core/exchange_values.h"

#include "pointdb/point_database.h"
#include "protocol/live_value_areas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dcs;
using namespace dcs::gateway;

namespace {

// Follows points from the lists through binding, scaling and back. Names are bound to the records
// of a point database, which gives number and range; registers from the slave become values for
// the launcher, and live values become registers for the slave. The scaling tests fill the entries
// by hand, so they do not depend on binding. Registers span 65536 steps over a point's range, and
// the expected numbers are worked out from that.
template <class T>
std::shared_ptr<T> add(CTypedObList<T>& list, std::int32_t number, const char* tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    // The order of the calls is the order in the list, which decides between records of the same
    // name. The returned pointer lets a test set the range after the record was added.
    list.AddTail(p);
    return p;
}

// Appends names to a table and sets its count to match, as a list with a correct count would. The
// entries stay unbound until BindExchangePoints is called.
void name(ExchangeTables& t, TableKind kind, std::initializer_list<const char*> names)
{
    ExchangeTable& table = t[kind];
    for (const char* n : names)
        table.entries[table.names++].name = n;
    table.count = static_cast<int>(table.names);
}

} // namespace

TEST(ExchangeBinding, FirstRecordOfTheNameGivesNumberAndRange)
{
    PointDatabase db;
    auto am1 = add(db.listDataAM, 11, "LOAD");
    am1->m_highLimit = 200.0;
    am1->m_lowLimit = -10.0;
    add(db.listDataAM, 12, "LOAD"); // the same name again: the first binds
    auto ai = add(db.listDataAI, 21, "FT101");
    // For AI records the upper end of the range is taken from m_real4 and the lower from m_real5,
    // where AM records use their two limits.
    ai->m_real4 = 16.5;
    ai->m_real5 = 4.0;
    add(db.listDataRT, 31, "TE201");
    add(db.listDataTC, 41, "TE301");
    add(db.listDataAO, 51, "FV401");

    ExchangeTables t;
    name(t, TableKind::AM, {"LOAD", "load"});
    name(t, TableKind::AI, {"FT101"});
    name(t, TableKind::RT, {"TE201"});
    name(t, TableKind::TC, {"TE301"});
    name(t, TableKind::AO, {"FV401"});
    const auto unbound = BindExchangePoints(db, t);

    // An unbound point is reported as its table and its name. The second LOAD record, number 12,
    // is not reported, as only names from the lists are.
    EXPECT_EQ(unbound, (std::vector<std::string>{"AM load"})) << "names compare case for case";
    const ExchangeEntry& load = t[TableKind::AM].entries[0];
    EXPECT_EQ(load.pointNumber, 11);
    EXPECT_FLOAT_EQ(load.rangeUpper, 200.0f);
    EXPECT_FLOAT_EQ(load.rangeLower, -10.0f);
    EXPECT_FALSE(t[TableKind::AM].entries[1].bound);
    EXPECT_EQ(t[TableKind::AM].entries[1].pointNumber, 0);
    EXPECT_EQ(t[TableKind::AI].entries[0].pointNumber, 21);
    EXPECT_FLOAT_EQ(t[TableKind::AI].entries[0].rangeUpper, 16.5f);
    EXPECT_FLOAT_EQ(t[TableKind::AI].entries[0].rangeLower, 4.0f);
    EXPECT_FLOAT_EQ(t[TableKind::RT].entries[0].rangeUpper, 1.0f) << "the record's default range";
    EXPECT_EQ(t[TableKind::AO].entries[0].pointNumber, 51);
    // The AO point is bound by number, but its range stays 0.
    EXPECT_EQ(t[TableKind::AO].entries[0].rangeUpper, 0.0f);
}

// A name that binds nothing is said as a list line holds it: 80 characters, control characters
// escaped.
TEST(ExchangeBinding, AnUnboundNameIsEchoedCutAndEscaped)
{
    // An empty database, so no name can bind and both must be reported.
    const PointDatabase db;
    ExchangeTables t;
    const std::string longName(1 << 20, 'N');
    // The literal is split after \x07 because a hex escape takes every hex digit that follows:
    // written in one piece, the F of FT101 would become part of it.
    name(t, TableKind::AI, {"\x1B]0;x\x07" "FT101", longName.c_str()});
    EXPECT_EQ(BindExchangePoints(db, t),
              (std::vector<std::string>{"AI \\x1B]0;x\\x07FT101", "AI " + std::string(80, 'N') + "..."}));
}

TEST(ExchangeValues, SlaveRegistersBecomeEngineeringValues)
{
    ExchangeTables t;
    ExchangeTable& am = t[TableKind::AM];
    am.count = 3;
    for (int k = 0; k < 3; ++k) {
        // Range 0 to 200 for all three; the last field leaves the third entry unbound.
        am.entries[static_cast<std::size_t>(k)] = {"P", 100 + k, 0, 200.0f, 0.0f, k != 2};
    }
    const std::uint16_t regs[] = {0x8000, 0x4000, 0xFFFF};
    ApplySlaveRegisters(am, regs);
    // 0x8000 is 32768, and 32768 / 65536 * 200 is exactly 100; dividing by 65535 would give about
    // 100.0015 and fail. In the same way 0x4000 gives 50.
    EXPECT_DOUBLE_EQ(am.entries[0].value, 100.0);
    EXPECT_DOUBLE_EQ(am.entries[1].value, 50.0);

    const auto list = BuildLauncherWriteList(am, 1700000000);
    // An ASSERT, since the next lines index both entries.
    ASSERT_EQ(list.entries.size(), 2u) << "the unbound third entry is not handed over";
    EXPECT_EQ(list.entries[0], (protocol::PointWriteEntry{protocol::kWriteKindAM, 100, 100.0f, 0, 1700000000}));
    EXPECT_EQ(list.entries[1], (protocol::PointWriteEntry{protocol::kWriteKindAM, 101, 50.0f, 0, 1700000000}));
}

TEST(ExchangeValues, RegisterValuesAreTruncatedAndHeldToSixteenBits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut, not rounded: 32767.9 gives 32767. Values beyond either end are held
    // there, and NaN gives 0. The limits must be applied before the conversion, because converting
    // a double that does not fit the integer type is undefined in C++.
    const std::vector<std::pair<double, std::uint16_t>> cases = {
        {32768.0, 0x8000}, {32767.9, 32767}, {65535.99, 65535}, {65536.0, 65535}, {70000.0, 65535},
        {-0.5, 0},         {-100.0, 0},      {0.0, 0},          {nan, 0},
    };
    for (const auto& [v, reg] : cases)
        EXPECT_EQ(RegisterValue(v), reg) << v;
}

TEST(ExchangeValues, LiveValuesScaleIntoTheWriteRegisters)
{
    ExchangeTables t;
    t[TableKind::AI].count = 3;
    t[TableKind::AI].entries[0] = {"FT101", 21, 0, 20.0f, 4.0f, true};
    t[TableKind::AI].entries[1] = {"NOPE", 0, 0, 0.0f, 0.0f, false}; // unbound: keeps its register, sends 0
    t[TableKind::AI].entries[2] = {"FLAT", 22, 0, 5.0f, 5.0f, true};  // empty range: sends 0
    t[TableKind::RT].count = 1;
    t[TableKind::RT].entries[0] = {"TE201", 31, 0, 100.0f, 0.0f, true};
    t[TableKind::TC].count = 1;
    t[TableKind::TC].entries[0] = {"TE301", 41, 0, 600.0f, 0.0f, true};
    // Built once the entries have their point numbers, as it is made from the tables as they
    // stand.
    const SendValueIndex index(t);

    Bytes ai(protocol::kPointAreaSize), tc(protocol::kPointAreaSize), rt(protocol::kPointAreaSize);
    protocol::writeAreaCount(ai, 3);
    // The unbound entry above also has number 0. This record makes sure that the two are not
    // matched and 999 does not reach its register.
    protocol::writePointRecord(ai, protocol::IoRecordKind::AI, 0, {0, 0, 999.0f, 0, 0}); // number 0: no entry
    // (12 - 4) / (20 - 4) is 0.5, and 0.5 * 65536 is 32768, or 0x8000.
    protocol::writePointRecord(ai, protocol::IoRecordKind::AI, 1, {21, 0, 12.0f, 0, 0});  // half range
    protocol::writePointRecord(ai, protocol::IoRecordKind::AI, 2, {22, 0, 5.0f, 0, 0});
    protocol::writeAreaCount(rt, 1);
    protocol::writePointRecord(rt, protocol::IoRecordKind::RT, 0, {31, 0, 25.0f, 0, 0});
    protocol::writeAreaCount(tc, 1);
    // The full range gives 65536, one more than a register holds, so 65535 is sent.
    protocol::writePointRecord(tc, protocol::IoRecordKind::TC, 0, {41, 0, 600.0f, 0, 0}); // upper end
    // The areas are passed as AI, TC, RT, while the registers below come out as AI, RT, TC.
    ScaleSendValues(t, index, {ai, tc, rt});

    // Three AI registers, then RT with 25 / 100 * 65536 = 16384, or 0x4000, then TC. The two zeros
    // keep the places of the unbound and the flat point, so the registers after them do not move.
    EXPECT_EQ(SendRegisterValues(t), (std::vector<std::uint16_t>{0x8000, 0, 0, 0x4000, 0xFFFF}));
}
