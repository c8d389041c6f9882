// The table check of the block classes built on the block template.
#include "diagram/testing/template_block_table.h"

#include "diagram/blocks/common/analog_block.h"
#include "diagram/testing/analog_test_util.h"
#include "runfile/kind_catalogue.h"

#include <gtest/gtest.h>

namespace dcs::diagram::test {

namespace {

Bytes after(const Bytes& all, std::size_t n)
{
    // A record shorter than its expected head gives an empty tail instead of an iterator past the
    // end.
    return n <= all.size() ? Bytes(all.begin() + static_cast<std::ptrdiff_t>(n), all.end()) : Bytes{};
}

// The frame up to the input values: length, "MSF", station, type code, sequence number, values.
Bytes frameHead(const CQvRect& b, std::size_t length, int station)
{
    RecordBytes f;
    f.i({static_cast<std::int32_t>(length)}).raw("MSF").i({station, b.m_typeCode, b.rectCount});
    for (double v : b.m_aiValues)
        f.put(v);
    for (int v : b.m_diValues)
        f.put(static_cast<std::int32_t>(v));
    return f.b;
}

} // namespace

// The offset is measured from the block as it stands now, so it is right both for the defaults and
// after the fields have changed.
Bytes StoredTail(CQvRect& b) { return after(storedRecord(b), commonRecord(b).size()); }

Bytes RunTail(CQvRect& b) { return after(runRecord(b), b.RunCommonSize()); }

Bytes FrameTail(const CQvRect& b)
{
    // The 19 bytes are the length (4), "MSF" (3) and three numbers of 4 bytes. With two analog and
    // one digital input the tail starts at 19 + 16 + 4 = 39.
    return after(BuildOnlineChangeFrame(b, 1), 19 + 8 * b.m_aiValues.size() + 4 * b.m_diValues.size());
}

void ExpectTemplateBlock(const TemplateBlockCase& c)
{
    SCOPED_TRACE(c.className);
    auto b = makeBlock(c.className);
    // A failed ASSERT leaves only this function, so a caller going through several rows carries on
    // with the next.
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_typeCode, c.typeCode);
    EXPECT_EQ(b->m_aiCount, c.ai);
    EXPECT_EQ(b->m_diCount, c.di);
    EXPECT_EQ(b->m_aoCount, c.ao);
    EXPECT_EQ(b->m_doCount, c.dout);
    EXPECT_EQ(b->m_inputCount, c.ai + c.di);
    EXPECT_EQ(b->m_outputCount, c.ao + c.dout);
    EXPECT_EQ(b->m_executionClass, 1);
    EXPECT_EQ(b->m_aiValues, std::vector<double>(static_cast<std::size_t>(c.ai), 0.0));
    EXPECT_EQ(b->m_diValues, std::vector<int>(static_cast<std::size_t>(c.di), 1));

    const runfile::KindInfo* kind = runfile::findKind(c.typeCode);
    ASSERT_TRUE(kind);
    EXPECT_EQ(runRecord(*b).size(), c.runSize);
    // The catalogue's length leaves out four bytes of the record: an entry of 60 goes with a run
    // size of 64.
    EXPECT_EQ(static_cast<std::size_t>(kind->recordLength) + 4, c.runSize);
    EXPECT_EQ(BuildOnlineChangeFrame(*b, 1).size(), c.frameSize);
    EXPECT_EQ(StoredTail(*b), c.storedTail);
    EXPECT_EQ(RunTail(*b), c.runTail);

    b->rectCount = 77;
    b->m_blockNumber = 3;
    b->m_label = "L";
    // Analog inputs become 0.5, 1.5, 2.5 and digital ones 0, 1, 0, so that swapped or skipped
    // values show up in the bytes.
    for (std::size_t i = 0; i < b->m_aiValues.size(); ++i)
        b->m_aiValues[i] = 0.5 + static_cast<double>(i);
    for (std::size_t i = 0; i < b->m_diValues.size(); ++i)
        b->m_diValues[i] = static_cast<int>(i % 2);
    // Runs after the general values are set, so a row may replace them. An empty function is
    // skipped, as calling it would throw.
    if (c.distinct)
        c.distinct(*b);
    EXPECT_EQ(StoredTail(*b), c.distinctStored);
    EXPECT_EQ(RunTail(*b), c.distinctRun);
    const Bytes frame = BuildOnlineChangeFrame(*b, 1);
    ASSERT_EQ(frame.size(), c.frameSize);
    // The length field must hold the size of the whole frame, itself included.
    Bytes expected = frameHead(*b, c.frameSize, 1);
    const Bytes& tail = c.distinctFrameTail ? *c.distinctFrameTail : c.distinctRun;
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(frame, expected);

    // The stored record gives the same block back, and so does the run record (upload).
    auto loaded = makeEmpty(c.className);
    ASSERT_TRUE(loaded);
    loadStored(*loaded, storedRecord(*b));
    EXPECT_EQ(storedRecord(*loaded), storedRecord(*b));
    EXPECT_EQ(runRecord(*loaded), runRecord(*b));
    // This block starts from its defaults, so the changed values, 77 among them, can only come
    // from the run record.
    auto uploaded = makeBlock(c.className);
    loadRun(*uploaded, runRecord(*b));
    EXPECT_EQ(runRecord(*uploaded), runRecord(*b));
    EXPECT_EQ(BuildOnlineChangeFrame(*uploaded, 1), frame);
    EXPECT_EQ(uploaded->rectCount, 77);
}

} // namespace dcs::diagram::test
