/*
 * Checks the point database records one class at a time: the size each takes in an archive, the
 * values a new one starts with, and its creation by name through the registry. The size helpers
 * walk a record with forEachField to empty or count its strings, then let Serialize write it to a
 * fresh archive and measure the buffer. Sizes thus depend on the field types alone and not on
 * default texts. The registry test needs registerPointClasses to run before the lookups.
 */
#include "pointdb/records.h"

#include <gtest/gtest.h>

#include <ctime>
#include <type_traits>

using namespace dcs;

namespace {

// Bytes a record's Serialize writes once all its strings are empty (each then takes one byte).
template <class Record>
std::size_t storedSizeWithEmptyStrings()
{
    // The strings must be emptied first because some defaults are not empty, such as the tag
    // "AI-1", and would add their characters to the size.
    Record r;
    r.forEachField([](const char*, auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            v.clear();
    });
    // Serialize is called on the record itself, not through a list, so the buffer holds no element
    // count, class tag or class name.
    CArchive ar;
    r.Serialize(ar);
    return ar.buffer().size();
}

template <class Record>
std::size_t stringCount()
{
    Record r;
    std::size_t n = 0;
    r.forEachField([&n](const char*, auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            ++n;
    });
    return n;
}

} // namespace

TEST(PointRecords, StoredSizes)
{
    // Fixed bytes (integers, doubles, times) plus one byte per empty string.
    EXPECT_EQ(storedSizeWithEmptyStrings<CNodeProp>(), 24u + 2);
    EXPECT_EQ(storedSizeWithEmptyStrings<COSNodeProp>(), 12u + 2);
    EXPECT_EQ(storedSizeWithEmptyStrings<CCardProp>(), 24u + 1);
    // 18 four-byte values and 15 doubles: 72 + 120 = 192, and three strings.
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataAI>(), 192u + 3);
    // Two more doubles. The line below adds one string, which costs a single byte when empty.
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataRT>(), storedSizeWithEmptyStrings<CDataAI>() + 16);
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataTC>(), storedSizeWithEmptyStrings<CDataAI>() + 1);
    EXPECT_EQ(stringCount<CDataTC>(), stringCount<CDataAI>() + 1);
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataAO>(), 88u + 3);
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataDI>(), 80u + 5);
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataDO>(), 52u + 5);
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataAM>(), 132u + 3);
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataDM>(), 56u + 4);
    EXPECT_EQ(storedSizeWithEmptyStrings<CDataTM>(), 36u + 2);
}

TEST(PointRecords, Defaults)
{
    // 1 January 2000, 01:01:00 local time: years count from 1900 and the month stays 0. With
    // tm_isdst at -1, mktime works out daylight saving itself, so the expectation holds in
    // whatever time zone the test runs.
    std::tm tm{};
    tm.tm_year = 100;
    tm.tm_mday = 1;
    tm.tm_hour = 1;
    tm.tm_min = 1;
    tm.tm_isdst = -1;
    const CTime t2000{static_cast<std::int64_t>(std::mktime(&tm))};

    CDataAI ai;
    EXPECT_EQ(ai.m_tag, "AI-1");
    EXPECT_EQ(ai.m_unit, "无");
    EXPECT_EQ(ai.m_real4, 1.0);
    EXPECT_EQ(ai.m_real6, 1.0);
    EXPECT_EQ(ai.m_word7, 10);
    EXPECT_EQ(ai.m_time, t2000);
    CDataAM am;
    // Analog inputs and analog values share these alarm defaults, so one loop checks both. The
    // tuples hold copies and must have the same type to form one list.
    for (auto [hi, lo, hh, ll, level] : {std::tuple(ai.m_highLimit, ai.m_lowLimit, ai.m_highHighLimit,
                                                    ai.m_lowLowLimit, ai.m_alarmLevel),
                                         std::tuple(am.m_highLimit, am.m_lowLimit, am.m_highHighLimit,
                                                    am.m_lowLowLimit, am.m_alarmLevel)}) {
        EXPECT_EQ(hi, 1.0);
        EXPECT_EQ(lo, 0.0);
        EXPECT_EQ(hh, 1.0);
        EXPECT_EQ(ll, 0.0);
        EXPECT_EQ(level, 1);
    }
    EXPECT_EQ(am.m_real1, 1.0);
    EXPECT_EQ(am.m_time, t2000);

    CDataRT rt;
    CDataTC tc;
    EXPECT_EQ(rt.m_tag, "");
    EXPECT_EQ(rt.m_unit, "");
    EXPECT_EQ(tc.m_tag, "");
    EXPECT_EQ(tc.m_unit, "℃");
    EXPECT_EQ(tc.m_word9, 1);

    CDataAO ao;
    EXPECT_EQ(ao.m_unit, "无");
    EXPECT_EQ(ao.m_real3, 10.0);
    EXPECT_EQ(ao.m_word9, 0);

    // Only a logic value belongs to station 1 when constructed; the others to station 0.
    EXPECT_EQ(CDataDM().m_station, 1);
    for (int s : {ai.m_station, rt.m_station, tc.m_station, ao.m_station, CDataDI().m_station,
                  CDataDO().m_station, am.m_station, CDataTM().m_station})
        EXPECT_EQ(s, 0);

    // Digital times get the same default as the analog ones.
    EXPECT_EQ(CDataDI().m_time, t2000);
    EXPECT_EQ(CDataDM().m_time, t2000);
    EXPECT_EQ(CDataDI().m_alarmValue, 1);
    EXPECT_EQ(CDataDO().m_word8, 10);
    EXPECT_EQ(CDataTM().m_word6, 10);

    CNodeProp node;
    CCardProp card;
    EXPECT_EQ(node.m_station, 1);
    EXPECT_EQ(node.m_word3, 20);
    EXPECT_FALSE(node.m_address.empty());
    // The two classes must agree on the default address; its text is deliberately not fixed here
    // beyond being non-empty.
    EXPECT_EQ(COSNodeProp().m_address, node.m_address);
    EXPECT_EQ(card.m_cardNumber, 4);
    EXPECT_EQ(card.m_cardKind, 1);
}

TEST(PointRecords, RegistryCreatesEveryClassByName)
{
    ClassRegistry r;
    registerPointClasses(r);
    for (const char* name : {"CNodeProp", "COSNodeProp", "CCardProp", "CDataAI", "CDataRT", "CDataTC", "CDataAO",
                             "CDataDI", "CDataDO", "CDataAM", "CDataDM", "CDataTM"}) {
        const CRuntimeClass* cls = r.find(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->m_wSchema, 0);
        // The factory returns a raw pointer that the caller owns; the unique_ptr deletes it at the
        // end of each pass.
        std::unique_ptr<CObject> obj(cls->m_pfnCreateObject());
        // Compares descriptors by address, so the object must report the very descriptor that the
        // registry found, not an equal copy.
        EXPECT_EQ(obj->GetRuntimeClass(), cls);
    }
}
