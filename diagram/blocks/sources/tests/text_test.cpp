// The text object: its stored record against bytes written out here (type word 0xFFFF, the text,
// the 60-byte font record, the colour), no run record, its centred drawing, and the fit to the text
// with the snap of its edges to multiples of 5 on the dialog's OK.
#include "diagram/blocks/math/math_abs.h"
#include "diagram/blocks/sources/text.h"
#include "diagram/model/diagram_view.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/testing/analog_test_util.h"
#include "diagram/testing/compile_fixture.h"
#include "diagram/testing/test_bytes.h"
#include "platform/draw/recording_context.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

// The font record of a new text object, written out field by field.
Bytes defaultFontBytes()
{
    Fixture f;
    f.i({10, 0, 0, 0, 400});
    f.raw({0, 0, 0, 0, 0, 0, 0, 0x30});
    f.raw({'A', 'r', 'i', 'a', 'l'}).zeros(27);
    return f.b;
}

struct CountingView : IDiagramView {
    int invalidated = 0;
    void InvalidateObject(const CQvObj&) override { ++invalidated; }
};

} // namespace

TEST(TextObject, NewObjectStoresTypeWordTextFontAndColour)
{
    CText t(CRect{100, 60, 120, 40});
    EXPECT_EQ(t.m_typeCode, -1);
    EXPECT_EQ(t.m_executionClass, 3);
    EXPECT_EQ(t.m_inputCount + t.m_outputCount, 0);
    EXPECT_EQ(t.m_text, "Text");
    EXPECT_EQ(Bytes(t.m_font.begin(), t.m_font.end()), defaultFontBytes());

    const Bytes stored = storedRecord(t);
    const Bytes common = commonRecord(t);
    EXPECT_EQ(stored[0], 0xFF);
    EXPECT_EQ(stored[1], 0xFF);
    Fixture tail;
    tail.s("Text").append(defaultFontBytes()).i({0});
    EXPECT_EQ(Bytes(stored.begin() + static_cast<std::ptrdiff_t>(common.size()), stored.end()), tail.b);
    EXPECT_TRUE(runRecord(t).empty());
}

TEST(TextObject, ReopensByteForByteWithTheTypeCode65535)
{
    CText t(CRect{100, 60, 120, 40});
    t.m_text = "给水泵";
    t.m_colour = Rgb(255, 0, 0);
    // A face name followed by bytes after its terminator, as another writer may leave them.
    LogFont f = DecodeFontRecord(t.m_font);
    f.faceName = "宋体";
    f.height = -14;
    f.weight = 700;
    t.m_font = EncodeFontRecord(f);
    t.m_font[kFontRecordSize - 1] = 0x5A;
    const Bytes stored = storedRecord(t);

    CText back;
    loadStored(back, stored);
    EXPECT_EQ(back.m_typeCode, 65535);
    EXPECT_EQ(back.m_text, "给水泵");
    EXPECT_EQ(back.m_font, t.m_font);
    EXPECT_EQ(back.m_colour, Rgb(255, 0, 0));
    EXPECT_EQ(storedRecord(back), stored);
    const LogFont read = DecodeFontRecord(back.m_font);
    EXPECT_EQ(read.faceName, "宋体");
    EXPECT_EQ(read.height, -14);
    EXPECT_EQ(read.weight, 700);
}

TEST(TextObject, DrawsOnlyItsTextCentredInItsFontAndColour)
{
    CText t(CRect{100, 60, 120, 40});
    t.m_colour = Rgb(0, 0, 255);
    RecordingContext dc;
    t.Draw(dc, nullptr);
    // "Text" is 24 units wide and 10 high in the recording context: it overhangs both sides by 2.
    EXPECT_EQ(dc.texts(), (std::vector<std::string>{"font Arial h10 e0",
                                                    "text Text @98,55 h10 c" + std::to_string(Rgb(0, 0, 255))}));
    EXPECT_EQ(t.m_textWidth, 24);
    EXPECT_EQ(t.m_textHeight, 10);
}

TEST(TextObject, FitToTheTextAndSnapToFive)
{
    EXPECT_EQ(FitRectToText(CRect{100, 60, 120, 40}, 37, 13), (CRect{87, 61, 133, 39}));
    struct Snap {
        int v, snapped;
    } snaps[] = {{-7, -5}, {-8, -10}, {12, 10}, {13, 15}, {87, 85}, {133, 135}, {39, 40}, {61, 60}, {0, 0}, {-3, -5}};
    for (const Snap& s : snaps)
        EXPECT_EQ(SnapToFive(s.v), s.snapped) << s.v;

    // The dialog's OK: the text measured on the screen context, fitted and snapped, repainted and
    // marked modified.
    CDovoDoc doc;
    auto t = std::make_shared<CText>(CRect{100, 60, 120, 40});
    doc.AddObject(t);
    doc.SetChanged(0);
    CountingView view;
    RecordingContext screen;
    LogFont f = DecodeFontRecord(t->m_font);
    f.height = 13;
    t->TakeDialogValues("123456", EncodeFontRecord(f), Rgb(0, 128, 0), screen, &view); // 36 x 13
    EXPECT_EQ(t->m_rect, (CRect{85, 60, 135, 40}));
    EXPECT_EQ(t->m_text, "123456");
    EXPECT_EQ(t->m_colour, Rgb(0, 128, 0));
    EXPECT_EQ(t->m_textWidth, 36);
    EXPECT_EQ(t->m_textHeight, 13);
    EXPECT_EQ(view.invalidated, 1);
    EXPECT_EQ(doc.m_changed, 1);
}

TEST(TextObject, TheCompilerLeavesTextObjectsOut)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    b.Place<CText>(1, 100, -100, 20, 20);
    auto& block = b.Place<CMathAbs>(1, 200, -100);
    b.Place<CText>(1, 300, -100, 20, 20);
    Compiler compile;
    ASSERT_TRUE(compile(doc).ok);
    const Bytes file = readFile(compile.project.fbd("ps_1.fbd"));
    Fixture head;
    head.i({1, block.rectCount});
    ASSERT_GE(file.size(), head.b.size() + 220);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), head.b);
    EXPECT_EQ(file.size(), 8u + 220u);
}
