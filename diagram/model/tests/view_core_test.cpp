// The view's core without a window: the common block drawing in every orientation, the grid and the
// title block, the editing cases (paste, delete), the page list's new and deleted pages, the jump
// lookups and the order of printed pages. Values are worked out by hand from the drawing rules.
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/diagram_editor.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/page_drawing.h"
#include "diagram/model/page_list.h"
#include "diagram/model/qv_line.h"
#include "diagram/model/qv_rect.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace dcs::diagram {
namespace {

struct QuietLog : Log {
    std::vector<Message> shown;
    std::vector<Answer> answers;
    void Show(const Message& m) override { shown.push_back(m); }
    Answer Ask(const Message& m, Buttons) override
    {
        shown.push_back(m);
        if (answers.empty())
            return Answer::No;
        const Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// The editor with its dialogs answered by the test.
struct Editor : DiagramEditor {
    Editor(CDovoDoc& doc, Log& log) : DiagramEditor(doc, log) {}
    std::optional<NewPageInput> newPage;
    std::optional<NewPageInput> RunNewPageDialog(int, int) override { return newPage; }
};

struct ViewCore : ::testing::Test {
    void SetUp() override
    {
        RegisterBlockClasses();
        doc.m_pageTitles[0] = FormatPageEntry(1, "");
        editor.InitialUpdate();
    }
    // A block of a shape placed as the block tool places it: numbers from the document.
    CQvObj* Place(int shape, CRect rect, int page = 1)
    {
        auto b = CreateBlock(shape, rect);
        b->m_page = page;
        b->m_blockNumber = *doc.NextBlockNumber(page);
        b->rectCount = *doc.AllocateSequenceNumber();
        CQvObj* raw = b.get();
        doc.AddObject(b);
        return raw;
    }
    // A line from output 1 of `from` to input `pin` of `to`, straight between the pins.
    CQvLine* Connect(CQvObj* from, CQvObj* to, int pin = 1)
    {
        auto l = std::make_shared<CQvLine>(CRect{});
        l->m_page = from->m_page;
        l->m_lineNumber = *doc.NextLineNumber();
        l->m_fromBlock = from->rectCount;
        l->m_fromPin = 1;
        l->m_toBlock = to->rectCount;
        l->m_toPin = pin;
        to->m_inputLines[static_cast<std::size_t>(pin - 1)] = l->m_lineNumber;
        CQvLine* raw = l.get();
        doc.AddObject(l);
        raw->AppendPoint({from->m_rect.right, from->m_rect.top - 15}, nullptr);
        raw->AppendPoint({to->m_rect.left - 5, from->m_rect.top - 15}, nullptr);
        return raw;
    }
    int CountObjects(bool lines) const
    {
        return static_cast<int>(std::count_if(doc.Objects().begin(), doc.Objects().end(),
                                              [&](const auto& o) { return o->IsLine() == lines; }));
    }

    CDovoDoc doc;
    QuietLog log;
    Editor editor{doc, log};
};

// A 2-input 1-output block (the exclusive-or, 50 x 45 at left 100, top -100) in each orientation:
// inputs at T - 15 and T - 30 (trunc(45 / 3) = 15) or at L + 16 and L + 33 (50 / 3 = 16.67), the
// output at T - 20 (trunc(45 / 2) = 22 reduced to 20) or at L + 25.
TEST_F(ViewCore, CommonBlockDrawingPlacesArrowsAndStubsByOrientation)
{
    const struct {
        int orientation;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"line 104,-115 100,-118", "line 104,-115 100,-112", "line 104,-115 100,-115", "line 104,-130 100,-133",
             "polyline 146,-123 150,-120 146,-117"}},
        {1, {"line 146,-115 150,-118", "line 146,-115 150,-112", "line 146,-130 150,-130",
             "polyline 104,-123 100,-120 104,-117"}},
        {2, {"line 116,-104 113,-100", "line 116,-104 119,-100", "line 133,-104 133,-100",
             "polyline 122,-141 125,-145 128,-141"}},
        {3, {"line 116,-141 113,-145", "line 116,-141 119,-145", "line 133,-141 133,-145",
             "polyline 122,-104 125,-100 128,-104"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        CQvObj* block = Place(42, CRect{100, -100, 150, -145});
        ASSERT_EQ(block->m_inputCount, 2);
        ASSERT_EQ(block->m_outputCount, 1);
        block->m_orientation = c.orientation;
        RecordingContext dc;
        static_cast<CQvRect*>(block)->CQvRect::Draw(dc, &editor);
        EXPECT_TRUE(dc.has("rect 103,-103 147,-142")) << "the frame 3 units inside";
        for (const auto& call : c.calls)
            EXPECT_TRUE(dc.has(call)) << call;
        const auto texts = dc.texts();
        const auto shown = std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("text ", 0) == 0; });
        EXPECT_EQ(shown, c.orientation == 0 ? 2 : 1) << "the sequence number only in orientation 0";
        // The label: at the bottom edge, above the block (T + 15) in orientation 2.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [&](const std::string& t) {
                                    return t.find(c.orientation == 2 ? ",-85 h15" : ",-145 h15") != std::string::npos;
                                }),
                  1);
        doc.RemoveObject(block);
    }
}

TEST_F(ViewCore, ConnectedInputIsFilledAndLedOutConnectedOutputIsAStub)
{
    CQvObj* a = Place(42, CRect{0, 0, 50, -45});
    CQvObj* b = Place(42, CRect{100, 0, 150, -45});
    Connect(a, b, 2);
    RecordingContext da, db;
    static_cast<CQvRect*>(a)->CQvRect::Draw(da, &editor);
    static_cast<CQvRect*>(b)->CQvRect::Draw(db, &editor);
    EXPECT_TRUE(da.has("line 50,-20 46,-20")) << "a line leaves the output";
    EXPECT_TRUE(db.hasFilled("polygon 104,-30 100,-27 100,-33", Rgb(0, 0, 0)));
    EXPECT_TRUE(db.has("line 100,-30 95,-30"));
    EXPECT_FALSE(db.has("polygon 104,-15 100,-12 100,-18")) << "the free input stays open";
}

// The terminals and connectors draw their own faces, never the common frame: the terminal's marker
// triangle and kind text, its output pin at mid-height (30 / 2 = 15); the page output connector's
// circle and one circle 24 units further right for each input connector naming it.
TEST_F(ViewCore, TerminalsAndConnectorsDrawTheirOwnFaces)
{
    CQvObj* ai = Place(24, CRect{100, -100, 130, -130});
    RecordingContext t;
    ai->Draw(t, &editor);
    EXPECT_FALSE(t.has("rect 103,-103 127,-127")) << "no block frame";
    EXPECT_TRUE(t.has("polygon 104,-103 127,-115 104,-127"));
    EXPECT_TRUE(t.has("polyline 126,-118 130,-115 126,-112"));
    EXPECT_TRUE(t.has("text Ai @108,-110 h10 c0"));

    CQvObj* out = Place(36, CRect{200, -100, 230, -130});
    for (int k = 0; k < 2; ++k) {
        CQvObj* in = Place(35, CRect{300 + 50 * k, -100, 330 + 50 * k, -130}, 4);
        in->m_partnerRef[1] = out->m_page;
        in->m_partnerRef[2] = out->m_blockNumber;
    }
    RecordingContext c;
    out->Draw(c, &editor);
    EXPECT_TRUE(c.has("ellipse 203,-103 227,-127"));
    EXPECT_TRUE(c.has("ellipse 227,-103 251,-127"));
    EXPECT_TRUE(c.has("ellipse 251,-103 275,-127"));
    EXPECT_FALSE(c.has("rect 203,-103 227,-127"));
    EXPECT_EQ(out->m_partnerRef[0], 2) << "the referrer count";
    RecordingContext i;
    doc.Objects().back()->Draw(i, &editor);
    EXPECT_TRUE(i.has("line 353,-115 377,-115")) << "the page half above, the block half below";
}

TEST_F(ViewCore, GridCoversTheFirst1020By765UnitsOnly)
{
    RecordingContext dc;
    DrawGrid(dc);
    ASSERT_EQ(dc.calls.size(), 205u * 154u);
    EXPECT_TRUE(dc.has("pixel 1020,-765 c" + std::to_string(Rgb(192, 192, 192))));
    EXPECT_FALSE(dc.has("pixel 1025,0 c" + std::to_string(Rgb(192, 192, 192))));
    EXPECT_FALSE(dc.has("pixel 0,-770 c" + std::to_string(Rgb(192, 192, 192))));
}

TEST_F(ViewCore, TitleBlockCountsTheFirstHundredEntriesAndShowsTheSheet)
{
    for (int i = 0; i < 120; ++i)
        editor.m_pageEntries[static_cast<std::size_t>(i)] = FormatPageEntry(i + 1, "P" + std::to_string(i + 1));
    editor.m_currentPage = 3;
    editor.m_currentPageTitle = "P3";
    EXPECT_EQ(editor.SheetText(), "共100张  第3张");
    editor.m_sheetNumbers[3] = 17;
    EXPECT_EQ(editor.SheetText(), "共100张  第17张");

    TitleBlock b;
    b.pageTitle = "P3";
    b.sheets = editor.SheetText();
    b.designUnit = "设计院";
    RecordingContext dc;
    DrawFrame(dc, b);
    EXPECT_TRUE(dc.has("polyline 0,-10 1008,-10 1008,-750 0,-750 0,-10"));
    EXPECT_TRUE(dc.has("line 608,-650 1008,-650"));
    EXPECT_TRUE(dc.has("line 808,-650 808,-750"));
    const auto texts = dc.texts();
    for (const char* t : {"共100张  第17张", "P3", "设计", "审核", "日期", "图号", "设计院"})
        EXPECT_NE(std::find_if(texts.begin(), texts.end(), [&](const auto& s) { return s.find(t) != std::string::npos; }),
                  texts.end())
            << t;
}

TEST_F(ViewCore, PrintingVisitsThePagesInListOrderAndRestoresThePageShown)
{
    editor.m_pageEntries[0] = FormatPageEntry(5, "five");
    editor.m_pageEntries[1] = FormatPageEntry(2, "two");
    editor.m_pageEntries[2] = FormatPageEntry(9, "nine");
    editor.m_currentPage = 2;
    editor.m_currentPageTitle = "two";
    std::vector<std::string> printed;
    EXPECT_EQ(editor.ForEachPrintedPage([&] { printed.push_back(std::to_string(editor.m_currentPage) + editor.m_currentPageTitle); }),
              3);
    EXPECT_EQ(printed, (std::vector<std::string>{"5five", "2two", "9nine"}));
    EXPECT_EQ(editor.m_currentPage, 2);
}

// A selected page output connector named by three inputs repaints 3 x 24 + 5 units beyond its
// right edge (and 4 left, 20 above, 30 below, 1 more on every side at 100 %); unselected, its
// rectangle grown by 1.
TEST_F(ViewCore, InvalidRectangleCoversThePartnerChainOfASelectedOutput)
{
    CQvObj* out = Place(36, CRect{100, -100, 130, -130});
    out->m_partnerRef[0] = 3;
    EXPECT_EQ(editor.InvalidRect(*out), (DeviceRect{99, 99, 131, 131}));
    editor.Select(out);
    EXPECT_EQ(editor.InvalidRect(*out), (DeviceRect{95, 79, 208, 161}));
    editor.m_zoom = 0.5;
    EXPECT_EQ(editor.InvalidRect(*out), (DeviceRect{48, 40, 103, 80})) << "trunc(-2), trunc(-10), trunc(38.5), 15";
}

// --- editing ----------------------------------------------------------------------------------

// The editing cases as one table: pastes, a damaged clipboard, deletes.
TEST_F(ViewCore, EditingCases)
{
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        // Paste of two connected blocks: new block numbers after the page's highest, new sequence
        // and line numbers from the document, 20 units right and down, a connected copy.
        {"paste of two connected blocks", [&] {
            CQvObj* a = Place(24, CRect{100, -100, 130, -130});
            CQvObj* b = Place(25, CRect{200, -100, 230, -130});
            CQvLine* l = Connect(a, b);
            editor.m_selection = {a, b, l};
            const Bytes clip = editor.CopySelection();
            const int highest = doc.HighestSequenceInUse();
            editor.SwitchPage(2, "");
            Place(24, CRect{0, 0, 30, -30}, 2); // block 1 of page 2
            const auto r = editor.Paste(&clip);
            ASSERT_EQ(r.pasted, 3);
            ASSERT_EQ(editor.m_selection.size(), 3u);
            CQvObj* pa = editor.m_selection[0];
            CQvObj* pb = editor.m_selection[1];
            CQvObj* pl = editor.m_selection[2];
            EXPECT_EQ(pa->m_rect, (CRect{120, -120, 150, -150}));
            EXPECT_EQ(pa->m_page, 2);
            EXPECT_EQ(pa->m_blockNumber, 2);
            EXPECT_EQ(pb->m_blockNumber, 3);
            EXPECT_EQ(pa->rectCount, highest + 2) << "page 2's own block took highest + 1";
            EXPECT_EQ(pb->rectCount, highest + 3);
            EXPECT_EQ(doc.m_blockCounter, highest + 3) << "the one allocator of the document";
            EXPECT_EQ(pl->m_lineNumber, 2);
            EXPECT_EQ(pl->m_fromBlock, pa->rectCount);
            EXPECT_EQ(pl->m_toBlock, pb->rectCount);
            EXPECT_EQ(pb->m_inputLines[0], 2);
            EXPECT_EQ(pl->m_points[0], (CPoint{150, -135})) << "points move with the objects";
            doc.DeleteContents();
         }},
        // Paste with a missing source: the line's start is free, the block keeps the pasted line.
        {"paste with a missing source", [&] {
            editor.SwitchPage(1, "");
            CQvObj* a = Place(24, CRect{100, -100, 130, -130});
            CQvObj* b = Place(25, CRect{200, -100, 230, -130});
            CQvLine* l = Connect(a, b);
            editor.m_selection = {b, l};
            const Bytes clip = editor.CopySelection();
            ASSERT_EQ(editor.Paste(&clip).pasted, 2);
            CQvObj* pb = editor.m_selection[0];
            CQvObj* pl = editor.m_selection[1];
            EXPECT_EQ(pl->m_fromBlock, 0);
            EXPECT_EQ(pl->m_fromPin, 0);
            EXPECT_EQ(pl->m_toBlock, pb->rectCount);
            EXPECT_EQ(pb->m_inputLines[0], pl->m_lineNumber);
            doc.DeleteContents();
         }},
        // Point bindings: an analog output terminal gives up its point, an analog input keeps it.
        {"AO terminal's point reset, AI's kept", [&] {
            CQvObj* ai = Place(24, CRect{100, -100, 130, -130});
            CQvObj* ao = Place(25, CRect{200, -100, 230, -130});
            // The first own word after the common record is the point number of both terminals.
            auto bind = [&](CQvObj* t, int number) {
                CArchive common;
                t->CQvObj::Serialize(common);
                CArchive whole;
                t->Serialize(whole);
                Bytes b = whole.takeBuffer();
                storeLE<std::int32_t>(b.data() + common.buffer().size(), number);
                CArchive in(ByteView(b.data(), b.size()), &CDovoDoc::Classes());
                t->Serialize(in);
            };
            bind(ai, 7);
            bind(ao, 41);
            editor.m_selection = {ai, ao};
            const Bytes clip = editor.CopySelection();
            ASSERT_EQ(editor.Paste(&clip).pasted, 2);
            auto pointOf = [](CQvObj* t) {
                CArchive common;
                t->CQvObj::Serialize(common);
                CArchive whole;
                t->Serialize(whole);
                return loadLE<std::int32_t>(whole.buffer().data() + common.buffer().size());
            };
            EXPECT_EQ(pointOf(editor.m_selection[0]), 7) << "AI keeps its point";
            EXPECT_EQ(pointOf(editor.m_selection[1]), 0) << "AO must be bound again";
            doc.DeleteContents();
         }},
        // A damaged clipboard pastes nothing and says so.
        {"damaged clipboard", [&] {
            const Bytes bad = {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00};
            const auto before = doc.Objects().size();
            const auto r = editor.Paste(&bad);
            EXPECT_EQ(r.pasted, 0);
            EXPECT_FALSE(r.error.empty());
            EXPECT_EQ(doc.Objects().size(), before);
            ASSERT_FALSE(log.shown.empty());
            EXPECT_NE(log.shown.back().text.find("剪贴板"), std::string::npos);
         }},
        // Deleting a block removes every line entering or leaving it; the inputs fed become free.
        {"delete block removes its lines", [&] {
            CQvObj* a = Place(24, CRect{100, -100, 130, -130});
            CQvObj* mid = Place(78, CRect{200, -100, 250, -140});
            CQvObj* c = Place(25, CRect{300, -100, 330, -130});
            Connect(a, mid);
            Connect(mid, c);
            editor.m_selection = {mid};
            editor.DeleteSelection();
            EXPECT_EQ(CountObjects(true), 0);
            EXPECT_EQ(CountObjects(false), 2);
            EXPECT_EQ(c->m_inputLines[0], 0);
            EXPECT_TRUE(editor.m_selection.empty());
            doc.DeleteContents();
         }},
        // Deleting a page output connector frees the inputs that named it.
        {"delete page output connector", [&] {
            CQvObj* out = Place(36, CRect{100, -100, 130, -130});
            CQvObj* in = Place(35, CRect{100, -200, 130, -230}, 3);
            in->m_partnerRef[1] = out->m_page;
            in->m_partnerRef[2] = out->m_blockNumber;
            editor.m_selection = {out};
            editor.DeleteSelection();
            EXPECT_EQ(in->m_partnerRef[1], 0);
            EXPECT_EQ(in->m_partnerRef[2], 0);
            doc.DeleteContents();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.SwitchPage(1, "");
        c.run();
        doc.DeleteContents();
    }
}

// --- pages ------------------------------------------------------------------------------------

TEST_F(ViewCore, NewPageTakesTheFirstFreeEntryAndRefusesWhenNoneIsFree)
{
    // Entries 0 and 2 used, 1 free: the new page goes to position 1, page 3 stays.
    doc.m_pageTitles[0] = FormatPageEntry(1, "");
    doc.m_pageTitles[2] = FormatPageEntry(3, "three");
    editor.InitialUpdate();
    editor.newPage = DiagramEditor::NewPageInput{4, "four", 2};
    editor.OnNewPage();
    EXPECT_EQ(doc.m_pageTitles[1], FormatPageEntry(4, "four"));
    EXPECT_EQ(doc.m_pageTitles[2], FormatPageEntry(3, "three"));
    EXPECT_EQ(doc.m_pagePeriods[1], 2);
    EXPECT_EQ(editor.m_currentPage, 4);

    // A full list: refused with a message, nothing written (no position 500).
    for (int i = 0; i < kPageSlots; ++i)
        doc.m_pageTitles[static_cast<std::size_t>(i)] = FormatPageEntry(i + 1, "");
    editor.InitialUpdate();
    const auto before = doc.m_pageTitles;
    editor.newPage = DiagramEditor::NewPageInput{501, "x", 1};
    log.shown.clear();
    editor.OnNewPage();
    EXPECT_EQ(doc.m_pageTitles, before);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, kMsgPageListFull);
}

TEST_F(ViewCore, DeletePageShowsTheFollowingPageOrTheFirst)
{
    const struct {
        int deleted;        // list position of the page shown
        int shownAfter;     // page number shown afterwards
        std::vector<int> left;
    } cases[] = {{2, 1, {1, 2}}, {1, 3, {1, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        for (int i = 0; i < 3; ++i)
            doc.m_pageTitles[static_cast<std::size_t>(i)] = FormatPageEntry(i + 1, "");
        doc.m_currentPage = c.deleted + 1;
        doc.m_currentPageText = "";
        editor.InitialUpdate();
        Place(24, CRect{0, 0, 30, -30}, c.deleted + 1);
        log.answers = {Answer::Yes};
        editor.OnDeletePage();
        EXPECT_EQ(editor.m_currentPage, c.shownAfter);
        EXPECT_EQ(doc.m_currentPage, c.shownAfter);
        for (std::size_t k = 0; k < c.left.size(); ++k)
            EXPECT_EQ(EntryPage(doc.m_pageTitles[k]), c.left[k]);
        EXPECT_TRUE(doc.m_pageTitles[2].empty());
        EXPECT_EQ(CountObjects(false), 0) << "the page's blocks went with it";
    }
    // The only page is not deleted.
    for (auto& e : doc.m_pageTitles)
        e.clear();
    doc.m_pageTitles[0] = FormatPageEntry(1, "");
    editor.InitialUpdate();
    log.shown.clear();
    editor.OnDeletePage();
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, kMsgOnlyOnePage);
    EXPECT_EQ(log.shown[0].caption, kCapOnlyOnePage);
}

TEST(PageList, AnEntryNumberBeyondAPageNumberReadsNoPage)
{
    // The first 8 characters read as a number: a damaged entry may hold one far beyond an int.
    const struct {
        const char* entry;
        int page;
    } rows[] = {
        {"12:     title", 12}, {"-3:     x", -3},  {"7:      x", 7}, {"1e99:   x", 0},
        {"-inf:   x", 0},      {"-1e9999 x", 0},   {".5e10:  x", 0}, {"nan:    x", 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(EntryPage(r.entry), r.page) << r.entry;
    EXPECT_EQ(HighestPage({"3:      a", "1e99:   b", "5:      c"}), 5);
}

} // namespace
} // namespace dcs::diagram
