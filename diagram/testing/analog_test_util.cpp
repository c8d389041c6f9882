// Helpers of the block record tests.
#include "diagram/testing/analog_test_util.h"

#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/dovo_doc.h"

#include <gtest/gtest.h>

namespace dcs::diagram::test {

Bytes storedRecord(CQvObj& obj)
{
    CArchive ar;
    obj.Serialize(ar);
    return ar.takeBuffer();
}

// The qualified call bypasses virtual dispatch, so a derived block's own fields stay out of the
// bytes even though `obj` is such a block.
Bytes commonRecord(CQvObj& obj)
{
    CArchive ar;
    obj.CQvObj::Serialize(ar);
    return ar.takeBuffer();
}

Bytes runRecord(CQvObj& obj)
{
    CArchive ar;
    obj.WriteRunRecord(ar);
    return ar.takeBuffer();
}

// The classes are registered first because the archive is handed the document's class table for
// reading. Bytes left over mean that reader and record disagree on the length, and the failure
// names the class.
void loadStored(CQvObj& obj, const Bytes& bytes)
{
    RegisterBlockClasses();
    CArchive ar(bytes, &CDovoDoc::Classes());
    obj.Serialize(ar);
    EXPECT_EQ(ar.remaining(), 0u) << obj.GetRuntimeClass()->m_lpszClassName;
}

void loadRun(CQvObj& obj, const Bytes& bytes)
{
    CArchive ar(bytes, nullptr);
    obj.ReadRunRecord(ar);
    EXPECT_EQ(ar.remaining(), 0u) << obj.GetRuntimeClass()->m_lpszClassName;
}

// Null when the created object is not a CQvRect.
std::shared_ptr<CQvRect> makeBlock(std::string_view className, CRect rect)
{
    RegisterBlockClasses();
    return std::dynamic_pointer_cast<CQvRect>(CreateObjectOfClass(className, rect));
}

// Calls the class's own creation function instead of building on a rectangle. The static cast is
// unchecked, so it relies on every entry of DiagramClasses() deriving from CQvRect. An unknown
// name gives null.
std::shared_ptr<CQvRect> makeEmpty(std::string_view className)
{
    RegisterBlockClasses();
    for (const DiagramClass& c : DiagramClasses())
        if (className == c.cls->m_lpszClassName)
            return std::shared_ptr<CQvRect>(static_cast<CQvRect*>(c.cls->m_pfnCreateObject()));
    return nullptr;
}

RecordBytes runCommon(int type, int seq, int execClass, int ai, int di, int ao, int dout,
                      std::initializer_list<double> aiValues, std::initializer_list<std::int32_t> diValues)
{
    RecordBytes f;
    f.i({type, seq, 1, 1, execClass, ai, di, ao, dout});
    // 40 words of 4 bytes. With the nine integers before them, the values start at byte 36 + 160 =
    // 196.
    f.zeros(160);
    f.d(aiValues);
    f.i(diValues);
    return f;
}

RecordBytes commonStored(std::uint16_t type, std::uint16_t number, std::uint16_t seq, std::uint16_t execClass,
                         int ai, int di, int ao, int dout, std::initializer_list<double> aiValues,
                         std::initializer_list<std::uint16_t> diValues)
{
    // The order of the writes is the record's layout, and the widths matter as much: w writes 2
    // bytes, i 4 and d 8 per value, so one wrong call shifts everything after it.
    RecordBytes f;
    f.w({type, 1, number});
    f.i({0, 0, 60, -100});                 // rect
    f.w({1}).i({6, 1, 1, 0});              // pen: inside frame, 1 x 1, black
    f.w({1}).i({0, 0x00FFFFFF, 0});        // brush: solid white
    f.w({seq, 0, 1, 0, execClass});        // sequence, line number, period, orientation, class
    f.str("L");
    f.zeros(20 * 6);                       // input lines, sources, source pins
    // The totals of inputs and outputs come first, then the split into analog and digital.
    f.w({static_cast<std::uint16_t>(ai + di), static_cast<std::uint16_t>(ao + dout)});
    f.w({static_cast<std::uint16_t>(ai), static_cast<std::uint16_t>(di), static_cast<std::uint16_t>(ao),
         static_cast<std::uint16_t>(dout)});
    f.d(aiValues);
    f.w(diValues);
    // 8 bytes for each analog and 2 for each digital output: ao = 1 and dout = 2 give 12 bytes
    // here and 6 bytes of states next.
    f.zeros(8u * ao + 2u * dout);          // output values
    f.zeros(2u * (ao + dout));             // output states
    // Analog pins precede digital ones, with kind 0 for analog and 1 for digital: ai = 2, di = 1
    // writes 0, 0, 1.
    for (int i = 0; i < ai + di; ++i)      // input kinds
        f.w({static_cast<std::uint16_t>(i < ai ? 0 : 1)});
    for (int i = 0; i < ao + dout; ++i)    // output kinds
        f.w({static_cast<std::uint16_t>(i < ao ? 0 : 1)});
    f.w({0, 0, 0, 0, 1, 0});               // line ends, starts at output, free drag
    f.w({0, 0});                           // point count, capacity
    f.w({0});                              // signal kind
    f.w({0, 0, 0, 0, 0});                  // reference words
    return f;
}

} // namespace dcs::diagram::test
