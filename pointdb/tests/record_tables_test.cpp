// Every record class against its stored-field table, member by member: a record written out by
// hand in the table's order, with one distinct value per field, loads into the member the table
// names and is written back byte for byte. A field list in another order, or a name that visits the
// wrong member, fails here even where a comparison in the code's own order would not.
#include "pointdb/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using namespace dcs;

namespace {

// One row of a record's table: the member's name and the member.
template <class R>
struct Row {
    // Shown in failure traces and compared with the name that forEachField passes for the same
    // position, so it must be spelled exactly as there.
    const char* name;
    // The alternative held here picks, through std::visit, both how listOfOne stores the field and
    // which expected value checkClass compares. A stored field of a fifth type needs a new
    // alternative here and an overload in listOfOne.
    std::variant<std::int32_t R::*, double R::*, std::string R::*, CTime R::*> member;
};

// The 36 rows that CDataAI, CDataRT and CDataTC have in common. The pointers are formed through R,
// so the same text serves all three; a change here moves the expected bytes of all of them.
template <class R>
std::vector<Row<R>> analogInputRows()
{
    // The position in this list decides both the byte order and the test value: m_tag is row 4 and
    // gets "f4", m_real1 is row 14 and gets 14.25, m_time is row 34 and gets 1100000034. The
    // numbers in the member names do not follow it, since m_word7 comes after m_real8.
    return {
        {"m_pointNumber", &R::m_pointNumber}, {"m_station", &R::m_station},   {"m_cardNumber", &R::m_cardNumber},
        {"m_tag", &R::m_tag},                 {"m_description", &R::m_description}, {"m_unit", &R::m_unit},
        {"m_alarmGroup", &R::m_alarmGroup},   {"m_word1", &R::m_word1},       {"m_word2", &R::m_word2},
        {"m_word3", &R::m_word3},             {"m_word4", &R::m_word4},       {"m_word5", &R::m_word5},
        {"m_word6", &R::m_word6},             {"m_real1", &R::m_real1},       {"m_real2", &R::m_real2},
        {"m_real3", &R::m_real3},             {"m_real4", &R::m_real4},       {"m_real5", &R::m_real5},
        {"m_real6", &R::m_real6},             {"m_real7", &R::m_real7},       {"m_real8", &R::m_real8},
        {"m_word7", &R::m_word7},             {"m_word8", &R::m_word8},       {"m_real9", &R::m_real9},
        {"m_highLimit", &R::m_highLimit},     {"m_lowLimit", &R::m_lowLimit}, {"m_highHighLimit", &R::m_highHighLimit},
        {"m_lowLowLimit", &R::m_lowLowLimit}, {"m_real10", &R::m_real10},     {"m_alarmLevel", &R::m_alarmLevel},
        {"m_word9", &R::m_word9},             {"m_word10", &R::m_word10},     {"m_real11", &R::m_real11},
        {"m_time", &R::m_time},               {"m_word11", &R::m_word11},     {"m_word12", &R::m_word12},
    };
}

// Declared without a general body, so a record class that has no specialization fails the build
// instead of being checked against an empty table.
template <class R>
std::vector<Row<R>> rowsOf();

// The specialization names no template argument; R is deduced from the return type, as in those
// that follow.
template <>
std::vector<Row<CNodeProp>> rowsOf()
{
    using R = CNodeProp;
    // Six integers and two strings. With the test values this makes 6 * 4 + 2 * 3 = 30 bytes,
    // because "f3" and "f6" take a length byte and two characters each.
    return {{"m_station", &R::m_station}, {"m_word1", &R::m_word1}, {"m_address", &R::m_address},
            {"m_word2", &R::m_word2},     {"m_word3", &R::m_word3}, {"m_text", &R::m_text},
            {"m_word4", &R::m_word4},     {"m_word5", &R::m_word5}};
}

template <>
std::vector<Row<COSNodeProp>> rowsOf()
{
    using R = COSNodeProp;
    // An integer stands between the two strings, so a reader that took the strings together would
    // use bytes of m_word1 as a length.
    return {{"m_number", &R::m_number}, {"m_stationKind", &R::m_stationKind}, {"m_address", &R::m_address},
            {"m_word1", &R::m_word1},   {"m_text", &R::m_text}};
}

template <>
std::vector<Row<CCardProp>> rowsOf()
{
    using R = CCardProp;
    // The card number comes before the station here, while the point records with a card number
    // store the station first. Both are four-byte integers, so a swap would still load and the
    // distinct values are what reveals it.
    return {{"m_cardNumber", &R::m_cardNumber}, {"m_station", &R::m_station}, {"m_cardKind", &R::m_cardKind},
            {"m_word1", &R::m_word1},           {"m_word2", &R::m_word2},     {"m_text", &R::m_text},
            {"m_word3", &R::m_word3}};
}

template <>
std::vector<Row<CDataAI>> rowsOf()
{
    return analogInputRows<CDataAI>();
}

template <>
std::vector<Row<CDataRT>> rowsOf()
{
    // The shared rows must come first: the class's own fields are stored behind them, as fields 37
    // and 38 with the values 37.25 and 38.25.
    auto rows = analogInputRows<CDataRT>();
    rows.push_back({"m_real12", &CDataRT::m_real12});
    rows.push_back({"m_real13", &CDataRT::m_real13});
    return rows;
}

template <>
std::vector<Row<CDataTC>> rowsOf()
{
    auto rows = analogInputRows<CDataTC>();
    // Field 37, stored as a length byte and "f37".
    rows.push_back({"m_text1", &CDataTC::m_text1});
    return rows;
}

template <>
std::vector<Row<CDataAO>> rowsOf()
{
    using R = CDataAO;
    // There is no alarm group, alarm level or time in this table, so it cannot be built from the
    // analog input rows.
    return {{"m_pointNumber", &R::m_pointNumber}, {"m_station", &R::m_station}, {"m_cardNumber", &R::m_cardNumber},
            {"m_tag", &R::m_tag},                 {"m_description", &R::m_description}, {"m_unit", &R::m_unit},
            {"m_word1", &R::m_word1},             {"m_word2", &R::m_word2},     {"m_word3", &R::m_word3},
            {"m_word4", &R::m_word4},             {"m_word5", &R::m_word5},     {"m_word6", &R::m_word6},
            {"m_real1", &R::m_real1},             {"m_real2", &R::m_real2},     {"m_real3", &R::m_real3},
            {"m_real4", &R::m_real4},             {"m_real5", &R::m_real5},     {"m_word7", &R::m_word7},
            {"m_word8", &R::m_word8},             {"m_word9", &R::m_word9}};
}

template <>
std::vector<Row<CDataDI>> rowsOf()
{
    using R = CDataDI;
    // The strings lie in two places, rows 4 to 6 and rows 16 and 17, and the time is row 23, ahead
    // of the last two integers.
    return {{"m_pointNumber", &R::m_pointNumber}, {"m_station", &R::m_station},   {"m_cardNumber", &R::m_cardNumber},
            {"m_tag", &R::m_tag},                 {"m_description", &R::m_description}, {"m_text1", &R::m_text1},
            {"m_alarmGroup", &R::m_alarmGroup},   {"m_word1", &R::m_word1},       {"m_word2", &R::m_word2},
            {"m_word3", &R::m_word3},             {"m_word4", &R::m_word4},       {"m_word5", &R::m_word5},
            {"m_word6", &R::m_word6},             {"m_word7", &R::m_word7},       {"m_word8", &R::m_word8},
            {"m_text2", &R::m_text2},             {"m_text3", &R::m_text3},       {"m_word9", &R::m_word9},
            {"m_word10", &R::m_word10},           {"m_alarmLevel", &R::m_alarmLevel}, {"m_word11", &R::m_word11},
            {"m_word12", &R::m_word12},           {"m_time", &R::m_time},         {"m_alarmValue", &R::m_alarmValue},
            {"m_word13", &R::m_word13}};
}

template <>
std::vector<Row<CDataDO>> rowsOf()
{
    using R = CDataDO;
    return {{"m_pointNumber", &R::m_pointNumber}, {"m_station", &R::m_station}, {"m_cardNumber", &R::m_cardNumber},
            {"m_tag", &R::m_tag},                 {"m_description", &R::m_description}, {"m_text1", &R::m_text1},
            {"m_alarmGroup", &R::m_alarmGroup},   {"m_word1", &R::m_word1},     {"m_word2", &R::m_word2},
            {"m_word3", &R::m_word3},             {"m_word4", &R::m_word4},     {"m_word5", &R::m_word5},
            {"m_word6", &R::m_word6},             {"m_word7", &R::m_word7},     {"m_text2", &R::m_text2},
            {"m_text3", &R::m_text3},             {"m_word8", &R::m_word8},     {"m_word9", &R::m_word9}};
}

template <>
std::vector<Row<CDataAM>> rowsOf()
{
    using R = CDataAM;
    // Compared with the analog inputs there is no card number, so m_tag is already row 3. The four
    // limits keep the order high, low, high-high, low-low; all are doubles, so just their values
    // tell them apart.
    return {{"m_pointNumber", &R::m_pointNumber}, {"m_station", &R::m_station},     {"m_tag", &R::m_tag},
            {"m_description", &R::m_description}, {"m_unit", &R::m_unit},           {"m_alarmGroup", &R::m_alarmGroup},
            {"m_word1", &R::m_word1},             {"m_word2", &R::m_word2},         {"m_real1", &R::m_real1},
            {"m_real2", &R::m_real2},             {"m_real3", &R::m_real3},         {"m_real4", &R::m_real4},
            {"m_real5", &R::m_real5},             {"m_word3", &R::m_word3},         {"m_word4", &R::m_word4},
            {"m_highLimit", &R::m_highLimit},     {"m_lowLimit", &R::m_lowLimit},   {"m_highHighLimit", &R::m_highHighLimit},
            {"m_lowLowLimit", &R::m_lowLowLimit}, {"m_real6", &R::m_real6},         {"m_alarmLevel", &R::m_alarmLevel},
            {"m_word5", &R::m_word5},             {"m_word6", &R::m_word6},         {"m_real7", &R::m_real7},
            {"m_time", &R::m_time}};
}

template <>
std::vector<Row<CDataDM>> rowsOf()
{
    using R = CDataDM;
    // m_time is followed by m_alarmValue, both four bytes wide. Exchanging them would keep the
    // record's size, but 1100000017 and 1018 would land in the wrong members.
    return {{"m_pointNumber", &R::m_pointNumber}, {"m_station", &R::m_station},   {"m_tag", &R::m_tag},
            {"m_description", &R::m_description}, {"m_alarmGroup", &R::m_alarmGroup}, {"m_word1", &R::m_word1},
            {"m_word2", &R::m_word2},             {"m_word3", &R::m_word3},       {"m_word4", &R::m_word4},
            {"m_text1", &R::m_text1},             {"m_text2", &R::m_text2},       {"m_word5", &R::m_word5},
            {"m_word6", &R::m_word6},             {"m_alarmLevel", &R::m_alarmLevel}, {"m_word7", &R::m_word7},
            {"m_word8", &R::m_word8},             {"m_time", &R::m_time},         {"m_alarmValue", &R::m_alarmValue}};
}

template <>
std::vector<Row<CDataTM>> rowsOf()
{
    using R = CDataTM;
    return {{"m_pointNumber", &R::m_pointNumber}, {"m_station", &R::m_station}, {"m_tag", &R::m_tag},
            {"m_description", &R::m_description}, {"m_word1", &R::m_word1},     {"m_word2", &R::m_word2},
            {"m_word3", &R::m_word3},             {"m_word4", &R::m_word4},     {"m_word5", &R::m_word5},
            {"m_word6", &R::m_word6},             {"m_word7", &R::m_word7}};
}

// The distinct value of field k (from 1) of each type.
std::int32_t intOf(std::size_t k) { return 1000 + static_cast<std::int32_t>(k); }
// Quarters are exact in binary floating point, so the loaded value can be compared with plain
// equality.
double realOf(std::size_t k) { return 0.25 + static_cast<double>(k); }
// Two or three characters for the tables here, the longest of which has 38 rows, so the length
// fits the single byte that listOfOne writes.
std::string textOf(std::size_t k) { return "f" + std::to_string(k); }
std::int32_t secondsOf(std::size_t k) { return 1100000000 + static_cast<std::int32_t>(k); }

// Appends the low bytes of v, least significant first: 1001 with width 4 becomes E9 03 00 00. The
// width may be at most 8, since a shift by 64 bits or more is undefined.
void putLE(Bytes& b, std::uint64_t v, int width)
{
    for (int i = 0; i < width; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A one-element list of the class, composed by hand from the table: the count, the new-class tag
// with the name, then every field's distinct value in the table's order.
template <class R>
Bytes listOfOne(const char* className, const std::vector<Row<R>>& rows)
{
    Bytes b;
    putLE(b, 1, 2);
    // In the MFC archive layout 0xFFFF announces a class that has not yet occurred in the archive,
    // so its schema and name follow. A second object of the class would refer back to this one
    // instead, which is why one element keeps the composition simple.
    putLE(b, 0xFFFF, 2);
    // The schema number, 0 as RegistryCreatesEveryClassByName expects for each registered class.
    putLE(b, 0, 2);
    putLE(b, std::strlen(className), 2);
    // The name goes in without its terminating zero; the length before it marks its end.
    b.insert(b.end(), className, className + std::strlen(className));
    for (std::size_t k = 1; k <= rows.size(); ++k) {
        // A local class cannot have member templates, so there is one plain overload per stored
        // type. The pointer argument serves to select the overload; the value comes from k.
        struct {
            Bytes& b;
            std::size_t k;
            void operator()(std::int32_t R::*) const { putLE(b, static_cast<std::uint32_t>(intOf(k)), 4); }
            void operator()(double R::*) const
            {
                const double d = realOf(k);
                std::uint64_t u;
                // Copies the bit pattern, so that putLE can write the double's eight bytes in a
                // fixed order whatever the byte order of the machine.
                std::memcpy(&u, &d, 8);
                putLE(b, u, 8);
            }
            void operator()(std::string R::*) const
            {
                const std::string s = textOf(k);
                // A short string is one length byte and its characters: field 4 gives 02 66 34.
                b.push_back(static_cast<std::uint8_t>(s.size()));
                b.insert(b.end(), s.begin(), s.end());
            }
            void operator()(CTime R::*) const { putLE(b, static_cast<std::uint32_t>(secondsOf(k)), 4); }
        } put{b, k};
        std::visit(put, rows[k - 1].member);
    }
    return b;
}

// Composes the bytes from the table, loads them, compares each member, then checks the
// forEachField order and finally stores the list again. The ASSERT macros leave just this
// function, so the classes after a failing one are still checked.
template <class R>
void checkClass(const char* className)
{
    SCOPED_TRACE(className);
    const std::vector<Row<R>> rows = rowsOf<R>();
    const Bytes bytes = listOfOne(className, rows);
    ClassRegistry registry;
    // Must precede the load, which finds the class to create by the name in the bytes.
    registerPointClasses(registry);
    CArchive in(bytes, &registry, "records.rdb");
    CTypedObList<R> list;
    ASSERT_NO_THROW(list.Serialize(in));
    // Bytes left over would mean that the class reads fewer fields than its table lists.
    EXPECT_EQ(in.remaining(), 0u);
    // Has to hold before GetAt(0) is used below.
    ASSERT_EQ(list.GetCount(), 1u);
    const R& r = *list.GetAt(0);

    for (std::size_t k = 1; k <= rows.size(); ++k) {
        SCOPED_TRACE(rows[k - 1].name);
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(r.*member)>;
                // The branches compare different types, so the choice must be made at compile
                // time; in a generic lambda the branches not taken are not instantiated.
                if constexpr (std::is_same_v<T, std::int32_t>)
                    EXPECT_EQ(r.*member, intOf(k));
                else if constexpr (std::is_same_v<T, double>)
                    EXPECT_EQ(r.*member, realOf(k));
                else if constexpr (std::is_same_v<T, std::string>)
                    EXPECT_EQ(r.*member, textOf(k));
                else
                    EXPECT_EQ(r.*member, CTime{secondsOf(k)});
            },
            rows[k - 1].member);
    }

    // The code's visit list names the table's members in the table's order.
    std::vector<std::string> names;
    // Addresses are kept as untyped pointers so that members of all four types fit one vector.
    // They are comparable because both sides are taken from the same probe object.
    std::vector<const void*> members;
    R probe;
    probe.forEachField([&](const char* name, auto& field) {
        names.emplace_back(name);
        members.push_back(&field);
    });
    // Stops here on a difference in length, since the loop below indexes names and members by the
    // table's rows.
    ASSERT_EQ(names.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(names[k], rows[k].name) << "field " << k + 1;
        // Catches a visit that passes the right name with another member of the same type, which
        // the name comparison above cannot see.
        EXPECT_EQ(members[k], std::visit([&](auto m) -> const void* { return &(probe.*m); }, rows[k].member))
            << rows[k].name << " visits another member";
    }

    // Writing gives back the bytes composed from the table.
    CArchive out;
    // The same Serialize now stores, because an archive constructed without input is a writing
    // one. The result covers the count, class tag and name as well as the fields.
    list.Serialize(out);
    EXPECT_EQ(out.buffer(), bytes);
}

} // namespace

// Each string must be the name under which registerPointClasses registers the type beside it,
// because the composed bytes carry that string.
TEST(PointRecordTables, EveryStoredFieldLandsInTheMemberItsTableNames)
{
    checkClass<CNodeProp>("CNodeProp");
    checkClass<COSNodeProp>("COSNodeProp");
    checkClass<CCardProp>("CCardProp");
    checkClass<CDataAI>("CDataAI");
    checkClass<CDataRT>("CDataRT");
    checkClass<CDataTC>("CDataTC");
    checkClass<CDataAO>("CDataAO");
    checkClass<CDataDI>("CDataDI");
    checkClass<CDataDO>("CDataDO");
    checkClass<CDataAM>("CDataAM");
    checkClass<CDataDM>("CDataDM");
    checkClass<CDataTM>("CDataTM");
}
