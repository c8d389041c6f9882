// The faces of the terminals and connectors as the drawing context records them: no common block
// frame, the pins by their own rules, the tag and the sequence number as the view's switches say.
// The recording context measures six units per byte of text; the places are worked out by hand.
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_output.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/model/diagram_view.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::diagram;

namespace {

using Calls = std::vector<std::string>;

// A view whose switches the tests set directly. By default it is offline and shows sequence
// numbers but no point names, so a test changes only what it is about.
struct Switches : IDiagramView {
    bool online = false, numbers = true, names = false;
    bool IsOnline() const override { return online; }
    bool ShowBlockNumbers() const override { return numbers; }
    bool ShowPointNames() const override { return names; }
};

// Builds the line the recording context is expected to log for a text call, so that expected lists
// read as positions. Colour 0 is the default; only the online value below needs another one.
std::string text(const std::string& s, int x, int y, int height, Color colour = 0)
{
    return "text " + s + " @" + std::to_string(x) + "," + std::to_string(y) + " h" + std::to_string(height) + " c" +
           std::to_string(colour);
}

// Draws one block into a fresh context, so the result holds that block's calls alone. Despite its
// name, texts() yields the lines, polygons and ellipses too, in drawing order. Pass keep to query
// the context afterwards, for example for fills, which the strings do not show.
Calls draw(CQvObj& block, const IDiagramView& view, RecordingContext* keep = nullptr)
{
    RecordingContext dc;
    block.Draw(dc, &view);
    if (keep)
        *keep = dc;
    return dc.texts();
}

// The tag needs both its switch and a non-empty text, the sequence number needs its switch, and
// the page-block label appears in every case. Whole lists are compared, so an extra call or a
// changed order fails as well.
TEST(IoFaces, TerminalShowsTagAndSequenceNumberAsTheViewSays)
{
    // 30 x 30 at the origin: the output at mid-height on the right, open while no line leaves it.
    const Calls pins = {"polyline 26,12 30,15 26,18", "polygon 4,27 27,15 4,3", text("Ai", 8, 20, 10)};
    struct Case {
        bool names, numbers;
        const char* tag;
        Calls rest;
    };
    // At six units per byte the three texts share the centre x = 16: the ten-byte tag is 60 wide
    // and starts at -14, "1-2" is 18 wide and starts at 7, "17" is 12 wide and starts at 10.
    const Case cases[] = {
        {false, true, "LAB10CP001", {text("1-2", 7, 0, 15), text("17", 10, 43, 15)}},
        {true, true, "LAB10CP001", {text("LAB10CP001", -14, -14, 10), text("1-2", 7, 0, 15), text("17", 10, 43, 15)}},
        {true, false, "LAB10CP001", {text("LAB10CP001", -14, -14, 10), text("1-2", 7, 0, 15)}},
        {true, true, "", {text("1-2", 7, 0, 15), text("17", 10, 43, 15)}}, // no tag to show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.names ? " names" : "") + (c.numbers ? " numbers" : ""));
        CIoAi terminal(CRect{0, 30, 30, 0});
        terminal.m_page = 1;
        terminal.m_blockNumber = 2;
        terminal.rectCount = 17;
        // The point number stays 1 in every row, so in the last one the empty tag alone suppresses
        // the text, not a missing binding.
        terminal.m_point = {1, c.tag};
        Switches view;
        view.names = c.names;
        view.numbers = c.numbers;
        Calls expected = pins;
        expected.insert(expected.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(draw(terminal, view), expected);
    }

    // A value terminal writes its kind text 5 units in.
    CIoAm value(CRect{0, 30, 30, 0});
    value.m_page = 1;
    value.m_blockNumber = 3;
    value.rectCount = 5;
    Switches view;
    // The three lines meeting at (4, 15) are the unwired input on the left edge, where the analog
    // input terminal above had its open output on the right.
    EXPECT_EQ(draw(value, view), (Calls{"line 4,15 0,12", "line 4,15 0,18", "line 4,15 0,15", "polygon 4,27 27,15 4,3",
                                       text("Am", 5, 20, 10), text("1-3", 7, 0, 15), text("5", 13, 43, 15)}));
}

// Checks how a wire changes both ends: the source gets a stub instead of the open arrow, the
// target a filled head and a short line to the left of its edge.
TEST(IoFaces, WiredTerminalsDrawStubFilledHeadAndOnlineValue)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& in = b.Place<CIoAi>(1, 30, 0);   // (0, 30)-(30, 0)
    auto& out = b.Place<CIoAo>(1, 130, 0); // (100, 30)-(130, 0)
    b.Wire(in, 1, out, 1);
    // The value and state are set by hand because no controller supplies them; 12.5 must come out
    // with two decimals, in red for state 1.
    in.m_aoValues[0] = 12.5;
    in.m_outputStates[0] = 1;
    Switches view;
    view.online = true;
    view.numbers = false;
    EXPECT_EQ(draw(in, view), (Calls{"line 30,15 26,15", text("12.50", 31, 26, 10, Rgb(255, 0, 0)),
                                    "polygon 4,27 27,15 4,3", text("Ai", 8, 20, 10), text("1-1", 7, 0, 15)}));
    RecordingContext dc;
    const Calls calls = draw(out, view, &dc);
    // The same online view adds no value text here; the output terminal shows only its pin,
    // marker, kind and label.
    EXPECT_EQ(calls, (Calls{"line 104,15 100,12", "line 104,15 100,18", "line 104,15 100,15", "polygon 104,15 100,18 100,12",
                            "line 100,15 95,15", "polygon 104,27 127,15 104,3", text("Ao", 108, 20, 10),
                            text("1-2", 107, 0, 15)}));
    EXPECT_TRUE(dc.hasFilled("polygon 104,15 100,18 100,12", Rgb(0, 0, 0))) << "the wired input's head filled black";
}

// An input connector shows the one partner it names, while an output connector shows every input
// naming it. The blocks must share a document, since the output holds no list of its referrers
// beforehand.
TEST(IoFaces, PageConnectorsShowPartnersAndTheChainOfReferrers)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& out = b.Place<CIoOutput>(2, 30, 0);
    // The numbers given by Place are overwritten, so that each digit on the faces can be traced to
    // one block. This has to precede SetPartner(2, 4) below, which names this page and number.
    out.m_blockNumber = 4;
    auto& first = b.Place<CIoInput>(1, 30, 0);
    first.m_blockNumber = 5;
    first.SetPartner(2, 4);
    auto& second = b.Place<CIoInput>(3, 30, 0);
    second.m_blockNumber = 6;
    second.SetPartner(2, 4);
    Switches view;
    view.numbers = false;
    // Page above block number inside the ellipse: each digit is 6 wide and starts at 12, which
    // centres it on x = 15.
    EXPECT_EQ(draw(first, view), (Calls{"polyline 26,12 30,15 26,18", "ellipse 3,27 27,3", text("2", 12, 23, 8),
                                       text("4", 12, 14, 8), "line 3,15 27,15", text("1-5", 7, 0, 15)}));
    // Each referrer adds an ellipse 24 wide to the right, from 27 to 51 and from 51 to 75, with
    // its page over its block number: 1 over 5, then 3 over 6.
    EXPECT_EQ(draw(out, view),
              (Calls{"line 4,15 0,12", "line 4,15 0,18", "line 4,15 0,15", "ellipse 3,27 27,3", "ellipse 27,27 51,3",
                     text("1", 36, 23, 8), text("5", 36, 14, 8), "ellipse 51,27 75,3", text("3", 60, 23, 8),
                     text("6", 60, 14, 8), text("2-4", 7, 0, 15)}));
    // The test calls no counting function itself; the word is read after the output has been
    // drawn.
    EXPECT_EQ(out.m_partnerRef[0], 2) << "the referrer count";
}

} // namespace

namespace {

// The connector stands outside any document, so page, number and partner are set by hand. Its own
// capsule is checked by position, its labels against the common block drawing.
TEST(IoFaces, StationConnectorShowsItsSourceInTheCapsuleAndTheCommonLabels)
{
    CIoNetAi connector(CRect{0, 20, 80, 0});
    connector.m_page = 1;
    connector.m_blockNumber = 7;
    connector.rectCount = 12;
    connector.m_sourceStation = 2;
    connector.m_partnerPage = 1;
    connector.m_partnerBlock = 4;
    // Both settings are needed because the last call differs: the sequence number when shown,
    // otherwise the page-block label.
    for (bool numbers : {true, false}) {
        SCOPED_TRACE(numbers ? "numbers shown" : "numbers hidden");
        Switches view;
        view.numbers = numbers;
        const Calls calls = draw(connector, view);
        EXPECT_TRUE(std::find(calls.begin(), calls.end(), "line 10,17 70,17") != calls.end());
        EXPECT_TRUE(std::find(calls.begin(), calls.end(), "line 10,3 70,3") != calls.end());
        // Centred on one line in the band (10, 16)-(70, 4): its middle at 10, the text's top 7.5 above.
        EXPECT_TRUE(std::find(calls.begin(), calls.end(), text("2-1-4", 25, 17, 15)) != calls.end());
        // rfind with position 0 matches only at the start of the string, so this is a prefix test
        // for rectangle calls.
        EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("rect", 0) == 0; }))
            << "no frame";
        // The label and the sequence number where the common block drawing puts them.
        RecordingContext common;
        // The qualified call bypasses the override and draws the same object with the common face,
        // giving the reference for the labels.
        connector.CQvRect::Draw(common, &view);
        const Calls all = common.texts();
        const std::size_t n = numbers ? 2 : 1;
        // Stops the test before the iterator subtraction below could step in front of the first
        // call.
        ASSERT_GE(calls.size(), n);
        EXPECT_EQ(Calls(calls.end() - static_cast<std::ptrdiff_t>(n), calls.end()),
                  Calls(all.end() - static_cast<std::ptrdiff_t>(n), all.end()));
        // Fixed positions as well, because the comparison above would still pass if both drawings
        // moved together. Both texts centre on x = 42: 33 + 18/2 and 36 + 12/2.
        EXPECT_EQ(calls.back(), numbers ? text("12", 36, 35, 15) : text("1-7", 33, 0, 15));
    }
}

} // namespace
