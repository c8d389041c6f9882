// Reading run records back (upload): a record that does not describe the block, or that is cut
// short or holds impossible values, is refused and the block keeps every value.
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/testing/analog_test_util.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

// A configured PID block and a snapshot of everything it would store and write.
struct Snapshot {
    // Both records are kept because a field may appear in just one of them; comparing the two
    // together notices a change in either.
    Bytes stored, run;
    explicit Snapshot(CQvObj& b) : stored(storedRecord(b)), run(runRecord(b)) {}
    bool operator==(const Snapshot&) const = default;
};

CControlPid configuredPid()
{
    CControlPid b(CRect{0, 0, 60, -100});
    b.rectCount = 11;
    b.m_page = 2;
    b.m_k1 = 3.0;
    b.m_pvPoint = 5;
    b.m_aiValues[0] = 42.0;
    return b;
}

// Feeds the record to the block and returns the kind of the ArchiveError it throws. An accepted
// record is reported with ADD_FAILURE, which marks the test failed but does not stop it, so the
// BadValue returned afterwards cannot let a test pass by matching the expected kind.
ArchiveError::Kind refusal(CQvObj& b, const Bytes& record)
{
    CArchive ar(record, nullptr);
    try {
        b.ReadRunRecord(ar);
    } catch (const ArchiveError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "record accepted";
    return ArchiveError::Kind::BadValue;
}

} // namespace

TEST(RunRecordUpload, OtherValuesReplaceTheBlocksValues)
{
    CControlPid source = configuredPid();
    source.m_k1 = 9.0;
    source.m_page = 6;
    source.m_aiValues[7] = -1.0;
    CControlPid target = configuredPid();
    loadRun(target, runRecord(source));
    EXPECT_EQ(target.m_k1, 9.0);
    EXPECT_EQ(target.m_page, 6);
    EXPECT_EQ(target.m_aiValues[7], -1.0);
}

// One header field is damaged at a time in an otherwise valid record, so a refusal can come from
// that field alone.
TEST(RunRecordUpload, PinCountsOrTypeOfAnotherBlockAreRefused)
{
    const Bytes good = runRecord(*std::make_unique<CControlPid>(configuredPid()));
    struct Case {
        std::size_t offset; // int32 field of the common part changed
        std::int32_t value;
    } cases[] = {
        {0, 99},  // type code
        {20, 7},  // analog input count
        {24, 0},  // digital input count
        {28, 2},  // analog output count
        {32, 0},  // digital output count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        Bytes bad = good;
        // The count or type is overwritten in place, which keeps the record at full length; the
        // refusal is therefore BadValue and not Truncated.
        storeLE<std::int32_t>(bad.data() + c.offset, c.value);
        CControlPid target = configuredPid();
        // The good record holds 3.0 here, so a tail read by mistake would show up in the snapshot.
        target.m_k1 = 1.25; // differs from the record
        Snapshot before(target);
        EXPECT_EQ(refusal(target, bad), ArchiveError::Kind::BadValue);
        EXPECT_TRUE(Snapshot(target) == before);
    }
}

TEST(RunRecordUpload, ParameterlessBlockOfTheCoreRefusesOtherPins)
{
    auto max = makeBlock("CChoiceMax");
    auto min = makeBlock("CChoiceMin");
    Snapshot before(*max);
    EXPECT_EQ(refusal(*max, runRecord(*min)), ArchiveError::Kind::BadValue);
    EXPECT_TRUE(Snapshot(*max) == before);
}

// The cuts run from an empty record to one that lacks a single byte. The source has page 9 and the
// target page 2, so even a partly read common part would be noticed.
TEST(RunRecordUpload, ShortRecordChangesNothing)
{
    CControlPid source = configuredPid();
    source.m_page = 9;
    const Bytes good = runRecord(source);
    for (std::size_t cut : {std::size_t{0}, std::size_t{30}, std::size_t{200}, std::size_t{264}, good.size() - 1}) {
        SCOPED_TRACE(cut);
        Bytes shortRecord(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        CControlPid target = configuredPid();
        Snapshot before(target);
        EXPECT_EQ(refusal(target, shortRecord), ArchiveError::Kind::Truncated);
        EXPECT_TRUE(Snapshot(target) == before);
    }
}

TEST(RunRecordUpload, Ctf1ListCountOutOfRangeChangesNothing)
{
    CCtf1 source(CRect{0, 0, 50, -40});
    source.rectCount = 4;
    source.m_page = 3;
    source.m_gain = 5;
    const Bytes good = runRecord(source);
    // Byte offset of the first list's count. The second count follows after this int32 (4 bytes)
    // and the list's 20 doubles (160 bytes): 552 + 4 + 160 = 716.
    const std::size_t denominatorCount = 204 + 8 + 320 + 16 + 4;
    const std::size_t numeratorCount = denominatorCount + 4 + 160;
    // A list holds 0 to 20 numbers, so 21 and -1 are the nearest values outside. Both counts lie
    // behind the common part, which has already been read when they are refused and must be put
    // back.
    for (auto [at, value] : {std::pair{denominatorCount, 21}, std::pair{numeratorCount, -1}}) {
        Bytes bad = good;
        storeLE<std::int32_t>(bad.data() + at, value);
        CCtf1 target(CRect{0, 0, 50, -40});
        target.rectCount = 4;
        Snapshot before(target);
        EXPECT_EQ(refusal(target, bad), ArchiveError::Kind::BadValue);
        EXPECT_TRUE(Snapshot(target) == before) << "common part and own fields kept";
        // The source was on page 3; page 1 shows that the common part was restored.
        EXPECT_EQ(target.m_page, 1);
        EXPECT_EQ(target.m_denominatorText, "1., 1., ");
    }
}
