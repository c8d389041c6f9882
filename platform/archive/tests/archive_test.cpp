#include "platform/archive/archive.h"

#include <gtest/gtest.h>

using namespace dcs;

namespace {

class Rec : public CObject {
    DCS_DECLARE_SERIAL(Rec)
public:
    void Serialize(CArchive& ar) override { ar.ExchangeAll(n, s); }
    std::int32_t n = 0;
    std::string s;
};
DCS_IMPLEMENT_SERIAL(Rec, nullptr, 0)

class Other : public CObject {
    DCS_DECLARE_SERIAL(Other)
public:
    void Serialize(CArchive& ar) override { ar.Exchange(d); }
    double d = 0;
};
DCS_IMPLEMENT_SERIAL(Other, nullptr, 0)

class Node : public CObject {
    DCS_DECLARE_SERIAL(Node)
public:
    void Serialize(CArchive& ar) override { children.Serialize(ar); }
    CTypedObList<CObject> children;
};
DCS_IMPLEMENT_SERIAL(Node, nullptr, 0)

const ClassRegistry& registry()
{
    static ClassRegistry r = [] {
        ClassRegistry x;
        x.add(DCS_RUNTIME_CLASS(Node));
        x.add(DCS_RUNTIME_CLASS(Rec));
        x.add(DCS_RUNTIME_CLASS(Other));
        return x;
    }();
    return r;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes str(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A list of: Rec(7,"ab"), Other(1.0), Rec(8,""), back reference to the first Rec, null.
const Bytes kList = cat({
    {0x05, 0x00},                                      // count 5
    {0xFF, 0xFF, 0x00, 0x00, 0x03, 0x00}, str("Rec"),  // new class -> index 1, object 2
    {0x07, 0, 0, 0, 0x02}, str("ab"),
    {0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00}, str("Other"),// class 3, object 4
    {0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
    {0x01, 0x80},                                      // known class 1 -> object 5
    {0x08, 0, 0, 0, 0x00},
    {0x02, 0x00},                                      // reference to object 2
    {0x00, 0x00},                                      // null
});

} // namespace

TEST(Archive, ReadsHandBuiltObjectListWithSharedIndexTable)
{
    CArchive ar(kList, &registry(), "list.bin");
    CTypedObList<CObject> list;
    list.Serialize(ar);
    ASSERT_EQ(list.GetCount(), 5u);
    auto* r1 = dynamic_cast<Rec*>(list.GetAt(0));
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->n, 7);
    EXPECT_EQ(r1->s, "ab");
    EXPECT_EQ(dynamic_cast<Other*>(list.GetAt(1))->d, 1.0);
    EXPECT_EQ(dynamic_cast<Rec*>(list.GetAt(2))->n, 8);
    EXPECT_EQ(list.GetAt(3), list.GetAt(0));
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(ar.remaining(), 0u);
}

TEST(Archive, WritingWhatWasReadGivesTheSameBytes)
{
    CArchive in(kList, &registry());
    CTypedObList<CObject> list;
    list.Serialize(in);
    CArchive out;
    list.Serialize(out);
    EXPECT_EQ(out.buffer(), kList);
}

TEST(Archive, StringLengthPrefixes)
{
    struct Case {
        std::size_t len;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        std::string s(c.len, 'x');
        Bytes expect = cat({c.prefix, str(s)});
        CArchive out;
        out.WriteString(s);
        EXPECT_EQ(out.buffer(), expect) << c.len;
        CArchive in(expect, nullptr);
        EXPECT_EQ(in.ReadString(), s);
        EXPECT_EQ(in.remaining(), 0u);
    }
}

TEST(Archive, CountsUseShortAndLongForms)
{
    CArchive out;
    out.WriteCount(0xFFFE);
    out.WriteCount(0xFFFF);
    EXPECT_EQ(out.buffer(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CArchive in(out.buffer(), nullptr);
    EXPECT_EQ(in.ReadCount(), 0xFFFEu);
    EXPECT_EQ(in.ReadCount(), 0xFFFFu);
}

TEST(Archive, GbkStringsConvertAtTheBoundary)
{
    const Bytes gbk = {0x02, 0xCE, 0xDE}; // "无"
    CArchive in(gbk, nullptr);
    EXPECT_EQ(in.ReadString(), "无");
    CArchive out;
    out.WriteString("无");
    EXPECT_EQ(out.buffer(), gbk);
}

TEST(Archive, LongIndexFormForLargeTables)
{
    // 0x7FFF objects force the 0x7FFF + 32-bit forms for both class and object tags.
    CTypedObList<CObject> list;
    auto a = std::make_shared<Rec>();
    for (int i = 0; i < 0x7FFF; ++i)
        list.AddTail(std::make_shared<Other>());
    // Other is class 1, its objects take 2 .. 0x8000.
    list.AddTail(a);   // new class Rec: index 0x8001 (class) + 0x8002 (object)
    list.AddTail(std::make_shared<Rec>()); // class reference 0x8001 in long form
    list.AddTail(a);   // back reference 0x8002 in long form
    CArchive out;
    list.Serialize(out);
    const Bytes& b = out.buffer();
    const std::size_t tail = b.size() - 6;
    EXPECT_EQ(Bytes(b.begin() + tail, b.end()), (Bytes{0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00}));
    const std::size_t second = tail - 5 - 6;
    EXPECT_EQ(Bytes(b.begin() + second, b.begin() + second + 6), (Bytes{0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80}));
    CArchive in(b, &registry());
    CTypedObList<CObject> back;
    back.Serialize(in);
    ASSERT_EQ(back.GetCount(), list.GetCount());
    EXPECT_EQ(back.items().back(), back.items()[0x7FFF]);
    EXPECT_NE(back.items()[0x8000], back.items()[0x7FFF]);
}

TEST(Archive, IndexOf0x7FFFTakesTheLongFormWhenWriting)
{
    // The short forms cannot name index 0x7FFF: 0x8000 | 0x7FFF is the new-class tag and 0x7FFF
    // itself announces the long form. A class or an object that lands on 0x7FFF is therefore
    // named in the long form (0x7FFF, then 32 bits, bit 31 set for a class).
    struct Case {
        const char* name;
        int others;       // objects of class Other (index 1) before the first Rec
        Bytes classRef;   // how the second Rec names its class
        Bytes objectRef;  // how the back reference names the first Rec
    } cases[] = {
        // Others take 2 .. 0x7FFE: Rec lands on 0x7FFF, its first object on 0x8000.
        {"class on 0x7FFF", 0x7FFD, {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80}, {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00}},
        // Others take 2 .. 0x7FFD: Rec lands on 0x7FFE (short class tag 0xFFFE), its object on 0x7FFF.
        {"object on 0x7FFF", 0x7FFC, {0xFE, 0xFF}, {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTypedObList<CObject> list;
        for (int i = 0; i < c.others; ++i)
            list.AddTail(std::make_shared<Other>());
        auto first = std::make_shared<Rec>();
        first->n = 1;
        auto second = std::make_shared<Rec>();
        second->n = 2;
        list.AddTail(first);
        list.AddTail(second);
        list.AddTail(first);
        CArchive out;
        list.Serialize(out);
        const Bytes& b = out.buffer();
        // The tail: the second Rec (class reference, 4 + 1 bytes), then the back reference.
        const Bytes expect = cat({c.classRef, {0x02, 0, 0, 0, 0x00}, c.objectRef});
        ASSERT_GE(b.size(), expect.size());
        EXPECT_EQ(Bytes(b.end() - static_cast<long>(expect.size()), b.end()), expect);

        CArchive in(b, &registry());
        CTypedObList<CObject> back;
        ASSERT_NO_THROW(back.Serialize(in));
        ASSERT_EQ(back.GetCount(), list.GetCount());
        EXPECT_EQ(dynamic_cast<Rec*>(back.items()[static_cast<std::size_t>(c.others)].get())->n, 1);
        EXPECT_EQ(dynamic_cast<Rec*>(back.items()[static_cast<std::size_t>(c.others) + 1].get())->n, 2);
        EXPECT_EQ(back.items().back(), back.items()[static_cast<std::size_t>(c.others)]);
    }
}

TEST(Archive, DamagedInputGivesTypedErrorWithOffset)
{
    using K = ArchiveError::Kind;
    struct Case {
        const char* name;
        Bytes data;
        K kind;
        std::uint64_t offset;
    } cases[] = {
        {"unknown class", cat({{0x01, 0x00, 0xFF, 0xFF, 0, 0, 0x03, 0}, str("Bad")}), K::UnknownClass, 2},
        {"schema 1", cat({{0x01, 0x00, 0xFF, 0xFF, 1, 0, 0x03, 0}, str("Rec"), {7, 0, 0, 0, 0}}), K::BadSchema, 2},
        {"count beyond data", {0x09, 0x00, 0x00, 0x00}, K::BadCount, 2},
        {"reference ahead", {0x01, 0x00, 0x05, 0x00}, K::BadReference, 2},
        {"class tag naming an object",
         cat({{0x02, 0x00, 0xFF, 0xFF, 0, 0, 3, 0}, str("Rec"), {0, 0, 0, 0, 0}, {0x02, 0x80}}), K::BadReference, 16},
        {"string past end", cat({{0x01, 0x00, 0xFF, 0xFF, 0, 0, 3, 0}, str("Rec"), {0, 0, 0, 0, 9, 'a'}}), K::Truncated, 15},
        {"wide string", cat({{0x01, 0x00, 0xFF, 0xFF, 0, 0, 3, 0}, str("Rec"), {0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 1, 'a', 0}}),
         K::WideString, 15},
    };
    for (const auto& c : cases) {
        CArchive ar(c.data, &registry(), "bad.rdb");
        CTypedObList<Rec> list;
        try {
            list.Serialize(ar);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name << ": " << e.what();
            EXPECT_EQ(e.offset(), c.offset) << c.name << ": " << e.what();
            EXPECT_EQ(e.file(), "bad.rdb");
        }
        EXPECT_TRUE(list.IsEmpty()) << c.name;
    }
}

TEST(Archive, WrongClassWhereTypedListExpectsAnother)
{
    CArchive ar(kList, &registry());
    CTypedObList<Rec> list;
    try {
        list.Serialize(ar);
        FAIL();
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::WrongClass);
    }
}

TEST(Archive, EveryCutOfTheFixtureFailsCleanly)
{
    for (std::size_t n = 0; n < kList.size(); ++n) {
        CArchive ar(ByteView(kList.data(), n), &registry());
        CTypedObList<CObject> list;
        EXPECT_THROW(list.Serialize(ar), ArchiveError) << n;
        EXPECT_TRUE(list.IsEmpty());
    }
}

TEST(Archive, RefusesCyclesAndDeepNesting)
{
    // A Node whose child list refers back to the Node itself (index 2, still being read).
    const Bytes cycle = cat({{0xFF, 0xFF, 0, 0, 4, 0}, str("Node"), {0x01, 0x00, 0x02, 0x00}});
    CArchive a(cycle, &registry());
    try {
        a.ReadObject();
        FAIL();
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::BadReference);
        EXPECT_EQ(e.offset(), 12u);
    }
    // Nodes nested 100 deep.
    Bytes deep = cat({{0xFF, 0xFF, 0, 0, 4, 0}, str("Node"), {0x01, 0x00}});
    for (int i = 0; i < 100; ++i)
        deep.insert(deep.end(), {0x01, 0x80, 0x01, 0x00});
    CArchive b(deep, &registry());
    try {
        b.ReadObject();
        FAIL();
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::BadValue);
    }
}

namespace {

// An int32, a string longer than the small chunks, 10 bytes passed over, 7 bytes taken whole and
// the object list; then nothing.
const Bytes kMixed = cat({
    {0x2A, 0, 0, 0},
    {0xFF, 0x2C, 0x01}, str(std::string(300, 'x')),
    Bytes(10, 0xEE),
    {1, 2, 3, 4, 5, 6, 7},
    kList,
});

// Reads kMixed (or the first bytes of it) and checks every value.
void readMixed(CArchive& ar)
{
    EXPECT_EQ(ar.ReadInt(), 42);
    EXPECT_EQ(ar.ReadString(), std::string(300, 'x'));
    ar.Skip(10);
    std::uint8_t seven[7] = {};
    ar.ReadBytes(seven, sizeof seven);
    EXPECT_EQ(Bytes(seven, seven + 7), (Bytes{1, 2, 3, 4, 5, 6, 7}));
    CTypedObList<CObject> list;
    list.Serialize(ar);
    ASSERT_EQ(list.GetCount(), 5u);
    EXPECT_EQ(static_cast<Rec*>(list.GetAt(0))->s, "ab");
    EXPECT_EQ(list.GetAt(3), list.GetAt(0));
    EXPECT_EQ(ar.remaining(), 0u);
}

} // namespace

TEST(Archive, ReadInChunksEveryValueIsTheSameAsFromMemory)
{
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64},
                                    std::size_t{303}, std::size_t{4096}}) {
        SCOPED_TRACE(chunk);
        // Each chunk asked for: where it starts and how long it is.
        std::vector<std::pair<std::uint64_t, std::size_t>> asked;
        const auto readFrom = [&asked](const Bytes& source) {
            return [&asked, &source](std::uint64_t offset, std::span<std::uint8_t> into) {
                asked.emplace_back(offset, into.size());
                ASSERT_LE(offset + into.size(), source.size());
                std::copy_n(source.begin() + static_cast<long>(offset), into.size(), into.begin());
            };
        };
        CArchive ar(kMixed.size(), readFrom(kMixed), &registry(), "chunks.bin", chunk);
        readMixed(ar);
        // Front to back, each byte once (the skipped ones not at all), one chunk or one value at a time.
        std::uint64_t next = 0;
        for (const auto& [offset, length] : asked) {
            EXPECT_GE(offset, next);
            EXPECT_LE(length, std::max<std::size_t>(chunk, 300));
            next = offset + length;
        }
        EXPECT_EQ(next, kMixed.size());

        // Every cut fails where the same cut of the bytes in memory fails.
        for (std::size_t n = 0; n < kMixed.size(); n += chunk == 1 ? 1 : 5) {
            const Bytes cut(kMixed.begin(), kMixed.begin() + static_cast<long>(n));
            std::string inMemory, inChunks;
            try {
                CArchive whole(cut, &registry(), "cut.bin");
                readMixed(whole);
            } catch (const ArchiveError& e) {
                inMemory = e.what();
            }
            try {
                CArchive chunks(cut.size(), readFrom(cut), &registry(), "cut.bin", chunk);
                readMixed(chunks);
            } catch (const ArchiveError& e) {
                inChunks = e.what();
            }
            ASSERT_FALSE(inMemory.empty()) << n;
            ASSERT_EQ(inChunks, inMemory) << n;
        }
    }
}
