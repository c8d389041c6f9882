/*
 * Composes a complete point database file byte by byte and, beside it, the field values a reader
 * should get from it. A Composer collects the bytes; record() writes one record through it and
 * files the same values, with strings in UTF-8, in the expected lists, so both come from one list
 * of fields. compose() makes these calls strictly in file order, because each offset it keeps is
 * the buffer's size at that moment and the tags refer to classes by the order in which they were
 * met. pointFixture() builds the result once and hands out the same constant object afterwards.
 */
#include "pointdb/testing/point_fixture.h"

#include <cstring>
#include <initializer_list>
#include <stdexcept>

namespace dcs::testing {

namespace {

// A stored string: its GBK bytes, the UTF-8 text expected in memory and, for long strings, the
// length prefix written out (short strings get the one-byte prefix).
struct Str {
    std::string gbk;
    std::string utf8;
    Bytes prefix;
};
// ASCII text has the same bytes in GBK and in UTF-8, so one string serves as both the stored and
// the expected form.
Str ascii(std::string s) { return {s, s, {}}; }
// The caller gives both encodings, so no converter takes part and a fault in one cannot hide in
// the expected values.
Str gbk(std::string g, std::string u) { return {std::move(g), std::move(u), {}}; }
// A type of its own, so that record() can tell a time from a plain number: both are stored as four
// bytes, but a time is expected back as a CTime.
struct Time {
    std::int32_t seconds;
};
using In = std::variant<std::int32_t, double, Str, Time>;

class Composer {
public:
    Bytes b;

    void raw(std::initializer_list<int> bytes)
    {
        for (int x : bytes)
            b.push_back(static_cast<std::uint8_t>(x));
    }
    // Adds the characters alone, without a length; str() puts a prefix in front, while for a class
    // name the length is already in the tag.
    void text(std::string_view s) { b.insert(b.end(), s.begin(), s.end()); }
    // Low byte first whatever the host's byte order, because the value is shifted and not copied:
    // -2 becomes FE FF FF FF. The cast to unsigned keeps the shifts well defined for negative
    // values.
    void i32(std::int32_t v)
    {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void f64(double v)
    {
        std::uint64_t u;
        // The bit pattern is copied into an integer, so that the shifts below give the low byte
        // first, as in i32().
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void str(const Str& s)
    {
        // One byte can give the lengths 0 to 254 only, as 0xFF announces a longer form. A prefix
        // written out is copied as it stands and not compared with the text, so it must match the
        // length: FF FF 00 goes with 255 bytes, FF 2C 01 with 300 (0x012C, low byte first).
        if (s.prefix.empty()) {
            if (s.gbk.size() >= 255)
                throw std::logic_error("long fixture strings need their prefix written out");
            b.push_back(static_cast<std::uint8_t>(s.gbk.size()));
        } else {
            b.insert(b.end(), s.prefix.begin(), s.prefix.end());
        }
        text(s.gbk);
    }
};

// Appends a record: its tag bytes (and class name for a new class), then its fields.
void record(Composer& c, std::vector<std::vector<FieldValue>>& expected, std::initializer_list<int> tag,
            std::string_view className, std::initializer_list<In> fields)
{
    // For a new class the tag is FF FF, a schema of two bytes and the length of the name in two
    // bytes, so its fifth number must be the length of className (9 for "CNodeProp"). A further
    // record of a known class has a two-byte tag and passes an empty name.
    c.raw(tag);
    c.text(className);
    std::vector<FieldValue> values;
    // The type of each value decides its stored width and the expected alternative: 514 would take
    // four bytes, 514.5 takes eight. A number written in the wrong type shifts everything behind
    // it.
    for (const In& f : fields) {
        if (auto* i = std::get_if<std::int32_t>(&f)) {
            c.i32(*i);
            values.emplace_back(*i);
        } else if (auto* d = std::get_if<double>(&f)) {
            c.f64(*d);
            values.emplace_back(*d);
        } else if (auto* s = std::get_if<Str>(&f)) {
            c.str(*s);
            // Bytes get the GBK form and the expectation gets the UTF-8 form of the same string.
            values.emplace_back(s->utf8);
        } else {
            auto t = std::get<Time>(f).seconds;
            c.i32(t);
            values.emplace_back(CTime{t});
        }
    }
    expected.push_back(std::move(values));
}

std::string repeat(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

PointFixture compose()
{
    PointFixture fx;
    // One entry for each list, also in the order of the file; the tests walk the lists by this
    // index.
    fx.records.resize(12);
    Composer c;
    using I = std::int32_t;

    // Header.
    c.i32(7);                                  // leadWord
    // Taken before the string is written, so it points at the length byte: 4, right behind the
    // lead word.
    fx.networkAddressOffset = c.b.size();
    c.str(ascii("192.168.1.0"));               // networkAddress
    c.i32(-2);                                 // secondWord
    fx.headerStringCountOffset = c.b.size();
    c.raw({0x02, 0x00});                       // two header strings
    c.raw({0x00});                             // ""
    c.raw({0x04, 0xB9, 0xA4, 0xB3, 0xCC});     // "工程"
    for (I n : {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})
        c.i32(n);                              // recordCounts
    for (I n = 11; n <= 19; ++n)
        c.i32(n);                              // reservedWords

    auto& lists = fx.records;
    // Index table: CNodeProp 1, objects 2 and 3; COSNodeProp 4/5; CCardProp 6/7; CDataAI 8/9;
    // CDataRT 10/11; CDataTC 12/13; CDataAO 14/15; CDataDI 16/17; CDataDO 18/19; CDataAM 20/21;
    // CDataDM 22/23; CDataTM 24/25.
    c.raw({0x02, 0x00});
    // Many values tell their place: the hundreds count the records through the file and the rest
    // is the field's position. 104 is the fourth field of the first record, 204 that of the
    // second, 507 the seventh of the fifth record, so a mismatch shows which field was read
    // instead.
    record(c, lists[0], {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}, "CNodeProp",
           {I(1), I(102), ascii("192.168.1.11"), I(104), I(105), ascii(""), I(107), I(108)});
    // Must lie between the two records, since the second one starts with the short tag 0x8001 (01
    // 80): the high bit marks a class, the low bits are its index 1. The class name is not
    // repeated.
    fx.secondNodeTagOffset = c.b.size();
    record(c, lists[0], {0x01, 0x80}, "",
           {I(2), I(202), ascii(""), I(204), I(205), ascii("#2"), I(207), I(208)});

    c.raw({0x01, 0x00});
    record(c, lists[1], {0xFF, 0xFF, 0x00, 0x00, 0x0B, 0x00}, "COSNodeProp",
           {I(3), I(1), ascii("192.168.1.103"), I(304), gbk("\xB2\xD9\xD7\xF7\xD4\xB1\xD5\xBE", "操作员站")});

    // The card text holds a byte pair that is no GBK character: it decodes to a private-use
    // character and must be written back unchanged.
    c.raw({0x01, 0x00});
    // The literals are split because a hex escape would otherwise take the 0 behind it as one more
    // digit. In the expected text the byte 0x81 becomes U+F781 (EF 9E 81), and the 0 stays.
    record(c, lists[2], {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}, "CCardProp",
           {I(4), I(1), I(5), I(404), I(405), gbk("\x81" "0", "\xEF\x9E\x81" "0"), I(407)});

    // Analog input: 3 ints, 3 strings (the description is 127 x "温" = 254 bytes), 7 ints,
    // 8 doubles, 2 ints, 6 doubles, 3 ints, a double, the time, 2 ints.
    fx.aiCountOffset = c.b.size();
    c.raw({0x01, 0x00});
    // The count takes two bytes, so this is aiCountOffset + 2; the tests damage the count and the
    // tag separately.
    fx.aiTagOffset = c.b.size();
    record(c, lists[3], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataAI",
           {I(101), I(1), I(4), ascii("AI-101"), gbk(repeat("\xCE\xC2", 127), repeat("温", 127)),
            gbk("\xA1\xE6", "℃"), I(507), I(508), I(509), I(510), I(511), I(512), I(513), 514.5, 515.5,
            516.5, 517.5, 518.5, 519.5, 520.5, 521.5, I(522), I(523), 524.5, 525.5, 526.5, 527.5, 528.5,
            529.5, I(2), I(531), I(532), 533.5, Time{1000000001}, I(535), I(536)});

    c.raw({0x01, 0x00});
    fx.rtTagOffset = c.b.size();
    record(c, lists[4], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataRT",
           {I(102), I(1), I(6), ascii("RT-102"), ascii(""), ascii("C"), I(607), I(608), I(609), I(610),
            I(611), I(612), I(613), 614.5, 615.5, 616.5, 617.5, 618.5, 619.5, 620.5, 621.5, I(622), I(623),
            624.5, 625.5, 626.5, 627.5, 628.5, 629.5, I(3), I(631), I(632), 633.5, Time{1000000002},
            I(635), I(636), 637.5, 638.5});

    // Thermocouple: its last text has exactly 255 bytes, so the three-byte prefix.
    c.raw({0x01, 0x00});
    record(c, lists[5], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataTC",
           {I(103), I(2), I(7), ascii("TC-103"), ascii(""), gbk("\xA1\xE6", "℃"), I(707), I(708), I(709),
            I(710), I(711), I(712), I(713), 714.5, 715.5, 716.5, 717.5, 718.5, 719.5, 720.5, 721.5, I(722),
            I(723), 724.5, 725.5, 726.5, 727.5, 728.5, 729.5, I(0), I(731), I(732), 733.5,
            Time{1000000003}, I(735), I(736),
            Str{std::string(255, 'x'), std::string(255, 'x'), {0xFF, 0xFF, 0x00}}});

    c.raw({0x01, 0x00});
    record(c, lists[6], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataAO",
           {I(104), I(2), I(8), ascii("AO-104"), gbk("\xB7\xA7\xC3\xC5", "阀门"), ascii("%"), I(807),
            I(808), I(809), I(810), I(811), I(812), 813.5, 814.5, 815.5, 816.5, 817.5, I(818), I(819),
            I(820)});

    // Digital input: its second text has 300 bytes; the time lies before the last two ints.
    c.raw({0x01, 0x00});
    record(c, lists[7], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataDI",
           {I(105), I(1), I(9), ascii("DI-105"), gbk("\xB1\xC3", "泵"), gbk("\xBF\xAA", "开"), I(907),
            I(908), I(909), I(910), I(911), I(912), I(913), I(914), I(915),
            Str{std::string(300, 'd'), std::string(300, 'd'), {0xFF, 0x2C, 0x01}}, ascii("off"), I(918),
            I(919), I(1), I(921), I(922), Time{1000000005}, I(0), I(925)});

    c.raw({0x01, 0x00});
    record(c, lists[8], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataDO",
           {I(106), I(2), I(10), ascii("DO-106"), ascii(""), gbk("\xB9\xD8", "关"), I(1007), I(1008),
            I(1009), I(1010), I(1011), I(1012), I(1013), I(1014), ascii("a"), ascii("b"), I(1017), I(1018)});

    c.raw({0x01, 0x00});
    record(c, lists[9], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataAM",
           {I(107), I(1), ascii("AM-107"), gbk("\xD1\xB9\xC1\xA6", "压力"), ascii("MPa"), I(1106), I(1107),
            I(1108), 1109.5, 1110.5, 1111.5, 1112.5, 1113.5, I(1114), I(1115), 1116.5, 1117.5, 1118.5,
            1119.5, 1120.5, I(3), I(1122), I(1123), 1124.5, Time{1000000009}});

    c.raw({0x01, 0x00});
    record(c, lists[10], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataDM",
           {I(108), I(2), ascii("DM-108"), ascii(""), I(1205), I(1206), I(1207), I(1208), I(1209),
            ascii("t1"), ascii("t2"), I(1212), I(1213), I(0), I(1215), I(1216), Time{1000000010}, I(1)});

    c.raw({0x01, 0x00});
    record(c, lists[11], {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, "CDataTM",
           {I(109), I(1), ascii("TM-109"), ascii("time"), I(1305), I(1306), I(1307), I(1308), I(1309),
            I(1310), I(1311)});

    // The offsets are positions and not pointers, so they stay valid when the buffer is moved.
    fx.bytes = std::move(c.b);
    return fx;
}

} // namespace

const PointFixture& pointFixture()
{
    // Built at the first call and shared by all callers, so a test that wants damaged bytes has to
    // change a copy.
    static const PointFixture fx = compose();
    return fx;
}

} // namespace dcs::testing
