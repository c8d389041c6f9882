// The drawing of the terminals and connectors.
#include "diagram/blocks/io/io_drawing.h"

#include "diagram/blocks/io/io_net_connector.h"
#include "diagram/blocks/io/io_net_copies.h"
#include "diagram/blocks/io/io_page_referrers.h"
#include "diagram/model/diagram_view.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/pin_geometry.h"
#include "diagram/model/qv_rect.h"
#include "platform/draw/draw_context.h"

#include <cstdio>

namespace dcs::diagram {

namespace {

// Not owned. While it is null, station output connectors are drawn without the chain of inputs
// that refer to them.
const NetInputCopies* g_copies = nullptr;

std::string Number(int v) { return std::to_string(v); }

// Page 3 and block 12 give "3-12".
std::string PageBlock(int page, int block)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%d", page, block);
    return buf;
}

// The two helpers treat a missing view differently: it counts as offline, yet sequence numbers are
// still shown.
bool Online(const IDiagramView* view) { return view && view->IsOnline(); }
bool ShowNumbers(const IDiagramView* view) { return !view || view->ShowBlockNumbers(); }

// Selects the empty brush or pen explicitly when the block has none, since the context would
// otherwise go on using whatever was selected before. Callers put Save and Restore around it.
void SelectLook(const CQvObj& b, DrawContext& dc)
{
    if (b.m_hasBrush) dc.SetBrush(b.m_brush); else dc.SetNullBrush();
    if (b.m_hasPen) dc.SetPen(b.m_pen); else dc.SetNullPen();
}

// Output numbers start at 1. An object that is no CQvRect cannot tell its connections and is drawn
// as unconnected.
bool OutputConnected(const CQvObj& b, int i)
{
    if (const auto* rect = dynamic_cast<const CQvRect*>(&b))
        return rect->OutputConnected(i);
    return false;
}

// An output pin at p on the edge of the orientation: a stub when connected, an open arrowhead
// otherwise.
void OutputPin(DrawContext& dc, int orientation, CPoint p, bool connected)
{
    // Orientation 1 has outputs on the left edge, 2 on the bottom, 3 on the top, and other values
    // on the right. Stub and arrowhead both lie within the 4 units inside that edge; y grows
    // upwards.
    switch (orientation) {
    case 1:
        if (connected) dc.Line(p, {p.x + 4, p.y});
        else dc.Polyline({{p.x + 4, p.y - 3}, p, {p.x + 4, p.y + 3}});
        break;
    case 2:
        if (connected) dc.Line(p, {p.x, p.y + 4});
        else dc.Polyline({{p.x - 3, p.y + 4}, p, {p.x + 3, p.y + 4}});
        break;
    case 3:
        if (connected) dc.Line(p, {p.x, p.y - 4});
        else dc.Polyline({{p.x - 3, p.y - 4}, p, {p.x + 3, p.y - 4}});
        break;
    default:
        if (connected) dc.Line(p, {p.x - 4, p.y});
        else dc.Polyline({{p.x - 4, p.y - 3}, p, {p.x - 4, p.y + 3}});
        break;
    }
}

// An input pin at p: three strokes from the tip 4 units inside, filled (and in orientation 0 led
// 5 units out) when a line ends on it. The black brush is the caller's.
void InputPin(DrawContext& dc, int orientation, CPoint p, bool connected)
{
    // Inputs sit on the edge opposite the outputs. In orientation 0 a pin at (100, 50) has its tip
    // at (104, 50) and its corners at (100, 47) and (100, 53); when connected, the lead runs on to
    // (95, 50).
    CPoint tip, a, b;
    switch (orientation) {
    case 1: tip = {p.x - 4, p.y}; a = {p.x, p.y - 3}; b = {p.x, p.y + 3}; break;
    case 2: tip = {p.x, p.y - 4}; a = {p.x - 3, p.y}; b = {p.x + 3, p.y}; break;
    case 3: tip = {p.x, p.y + 4}; a = {p.x - 3, p.y}; b = {p.x + 3, p.y}; break;
    default: tip = {p.x + 4, p.y}; a = {p.x, p.y - 3}; b = {p.x, p.y + 3}; break;
    }
    dc.Line(tip, a);
    dc.Line(tip, b);
    dc.Line(tip, p);
    if (connected) {
        dc.Polygon({tip, b, a});
        if (orientation == 0)
            dc.Line(p, {p.x - 5, p.y});
    }
}

// In orientation 0 and online, output i's value beside its pin, coloured by its state.
void OnlineValue(const CQvObj& b, DrawContext& dc, int i, CPoint p)
{
    // Outputs are numbered from 1 with the analog ones first. With m_aoCount 2, output 2 reads
    // m_aoValues[1] and output 3 reads m_doValues[0]. The text stays empty when the value vector
    // is too short, as before any values have arrived.
    char buf[64] = "";
    if (i <= b.m_aoCount && i <= static_cast<int>(b.m_aoValues.size()))
        std::snprintf(buf, sizeof buf, "%-5.2f", b.m_aoValues[static_cast<std::size_t>(i - 1)]);
    else if (i - b.m_aoCount >= 1 && i - b.m_aoCount <= static_cast<int>(b.m_doValues.size()))
        std::snprintf(buf, sizeof buf, "%d", b.m_doValues[static_cast<std::size_t>(i - b.m_aoCount - 1)]);
    // Keeps the small font and the state colour from carrying over into the texts drawn
    // afterwards.
    dc.Save();
    dc.SetFont("Arial", 10);
    dc.SetTextColor(b.OnlineValueColor(i));
    dc.Text(p.x + 1, p.y + 11, buf);
    dc.Restore();
}

// The pins of a connector by the common block drawing's places.
void CommonPins(CQvObj& b, DrawContext& dc, const IDiagramView* view, bool alwaysStub = false)
{
    for (int i = 1; i <= b.m_outputCount; ++i) {
        const CPoint p = OutputDrawPoint(b, i);
        OutputPin(dc, b.m_orientation, p, alwaysStub || OutputConnected(b, i));
        if (Online(view) && b.m_orientation == 0)
            OnlineValue(b, dc, i, p);
    }
    // The black fill is for the input pins alone; without the Restore below, the symbol drawn next
    // would be filled black instead of with the block's own brush.
    dc.Save();
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 0, 0), 0});
    // Bounded by the line vector too, which may hold fewer entries than the input count. A
    // non-zero entry means that a line ends on the pin.
    for (int i = 1; i <= b.m_inputCount && i <= static_cast<int>(b.m_inputLines.size()); ++i)
        InputPin(dc, b.m_orientation, InputDrawPoint(b, i), b.m_inputLines[static_cast<std::size_t>(i - 1)] != 0);
    dc.Restore();
}

// Text centred between left + 4 and right - 6, moved `shift` units right.
void CentredText(DrawContext& dc, int left, int right, int y, const std::string& text, int shift)
{
    // Measured in the current font, so the font has to be set first. With left 0, right 30, a text
    // 10 wide and shift 2, it starts at 4 + 5 + 2 = 11. A text wider than the span gives a
    // negative half and sticks out to both sides.
    const int w = dc.TextWidth(text);
    dc.Text(left + 4 + (right - 6 - w - (left + 4)) / 2 + shift, y, text);
}

void Hexagon(DrawContext& dc, int L, int T)
{
    // Fills the same 24 by 24 box as the circle and the square of ConnectorSymbol, from L + 3 to L
    // + 27 and from T - 3 down to T - 27.
    dc.Polygon({{L + 9, T - 3}, {L + 21, T - 3}, {L + 27, T - 15}, {L + 21, T - 27}, {L + 9, T - 27}, {L + 3, T - 15}});
}

void Diamond(DrawContext& dc, int L, int T)
{
    // Lies one unit further right than the other symbols, from L + 4 to L + 28.
    dc.Polygon({{L + 4, T - 15}, {L + 16, T - 3}, {L + 28, T - 15}, {L + 16, T - 27}});
}

// The symbol of a page or return-point connector with its left edge at L.
void ConnectorSymbol(DrawContext& dc, int type, int L, int T)
{
    switch (type) {
    case 31:
    case 32: dc.Ellipse(CRect{L + 3, T - 3, L + 27, T - 27}); break;
    case 33:
    case 34: Hexagon(dc, L, T); break;
    case 95:
    case 96: Diamond(dc, L, T); break;
    // The return-point types 102 and 103 come here, as does a type without a case of its own.
    default: dc.Rectangle(CRect{L + 3, T - 3, L + 27, T - 27}); break;
    }
}

// The label "%d-%d" under the block and the sequence number just above it, as the connectors and
// terminals place them.
void ConnectorLabels(const CQvObj& b, DrawContext& dc, const IDiagramView* view, int L, int R, int T, int B)
{
    // Set before the texts, because both the centring and the height used for the sequence number
    // are measured in the selected font.
    dc.SetFont("Arial", 15);
    CentredText(dc, L, R, B, PageBlock(b.m_page, b.m_blockNumber), 2);
    if (ShowNumbers(view))
        CentredText(dc, L, R, T - 2 + dc.TextHeight(), Number(b.rectCount), 2);
}

} // namespace

// Keeps the pointer without copying, so the copies must outlive the drawing or be withdrawn by
// passing null.
void UseNetInputCopiesForDrawing(const NetInputCopies* copies) { g_copies = copies; }

void DrawTerminal(CQvObj& b, DrawContext& dc, const IDiagramView* view, const char* kindText, int kindX,
                  const std::string& pointName)
{
    dc.Save();
    SelectLook(b, dc);
    const CRect r = b.m_rect.Normalized();
    // Divides the edge into one part more than there are pins, which keeps them off the corners
    // and the divisor above 0. The fraction is cut only after multiplying: a height of 30 with 3
    // outputs gives 7.5 and offsets 7, 15 and 22, where cutting first would drift to 7, 14 and 21.
    const double h = static_cast<double>(r.right - r.left) / (b.m_outputCount + 1);
    const double v = static_cast<double>(r.top - r.bottom) / (b.m_outputCount + 1);
    for (int t = 1; t <= b.m_outputCount; ++t) {
        CPoint p;
        switch (b.m_orientation) {
        case 1: p = {r.left, r.top - static_cast<int>(t * v)}; break;
        case 2: p = {r.left + static_cast<int>(t * h), r.bottom}; break;
        case 3: p = {r.left + static_cast<int>(t * h), r.top}; break;
        default: p = {r.right, r.top - static_cast<int>(t * v)}; break;
        }
        OutputPin(dc, b.m_orientation, p, OutputConnected(b, t));
        if (Online(view) && b.m_orientation == 0)
            OnlineValue(b, dc, t, p);
    }
    const double hi = static_cast<double>(r.right - r.left) / (b.m_inputCount + 1);
    const double vi = static_cast<double>(r.top - r.bottom) / (b.m_inputCount + 1);
    // The black pin brush has to be gone again before the triangle below, which takes the block's
    // own brush.
    dc.Save();
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 0, 0), 0});
    for (int t = 1; t <= b.m_inputCount && t <= static_cast<int>(b.m_inputLines.size()); ++t) {
        CPoint p;
        switch (b.m_orientation) {
        case 1: p = {r.right, r.top - static_cast<int>(t * vi)}; break;
        case 2: p = {r.left + static_cast<int>(t * hi), r.top}; break;
        case 3: p = {r.left + static_cast<int>(t * hi), r.bottom}; break;
        default: p = {r.left, r.top - static_cast<int>(t * vi)}; break;
        }
        InputPin(dc, b.m_orientation, p, b.m_inputLines[static_cast<std::size_t>(t - 1)] != 0);
    }
    dc.Restore();

    const CRect s = b.m_rect; // the marker and the texts use the rectangle as stored
    // Fixed offsets from the top left corner: the triangle points right in each orientation and
    // does not grow with the rectangle.
    dc.Polygon({{s.left + 4, s.top - 3}, {s.left + 27, s.top - 15}, {s.left + 4, s.top - 27}});
    dc.SetFont("Arial", 10);
    dc.Text(s.left + kindX, s.top - 10, kindText);
    // Unlike the sequence number, the point name needs a view that asks for it.
    if (view && view->ShowPointNames() && !pointName.empty())
        CentredText(dc, s.left, s.right, s.bottom - 14, pointName, 2);
    ConnectorLabels(b, dc, view, s.left, s.right, s.top, s.bottom);
    dc.Restore();
}

// Serves page connectors and return points alike, with the type code choosing symbol, texts and
// direction. A page input shows the partner it names inside its symbol; an output shows the blocks
// naming it as a row of symbols to its right.
void DrawPageConnector(CQvObj& b, DrawContext& dc, const IDiagramView* view)
{
    dc.Save();
    SelectLook(b, dc);
    // For type 95 the output is drawn as a stub even with no line on it.
    CommonPins(b, dc, view, b.m_typeCode == 95);
    const CRect r = b.m_rect.Normalized();
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    const int type = b.m_typeCode;
    ConnectorSymbol(dc, type, L, T);
    const bool input = type == 31 || type == 33 || type == 95 || type == 102;
    if (type == 31 || type == 33) {
        // The two page input types keep their partner in different slots of m_partnerRef: page and
        // block in 1 and 2 for type 31, in 3 and 4 for type 33.
        const int page = type == 31 ? b.m_partnerRef[1] : b.m_partnerRef[3];
        const int block = type == 31 ? b.m_partnerRef[2] : b.m_partnerRef[4];
        dc.SetFont("Arial", 8);
        CentredText(dc, L, R, T - 7, Number(page), 1);
        CentredText(dc, L, R, B + 14, Number(block), 1);
        // Halves the symbol at its middle height, with the page number above the line and the
        // block number below.
        dc.Line({L + 3, T - 15}, {L + 27, T - 15});
    }
    if (!input && b.m_document) {
        // Collected anew on each drawing, so the row follows edits elsewhere in the diagram. A
        // block without a document gets no row.
        const auto referrers = CollectPageReferrers(b, b.m_document->Objects());
        dc.SetFont("Arial", 8);
        for (std::size_t j = 0; j < referrers.size() && j < 1000; ++j) {
            // The step equals the symbol width: the own circle ends at L + 27, and the first
            // referrer's runs from there to L + 51. The loop stops after 1000 referrers.
            const int dx = 24 * static_cast<int>(j + 1);
            ConnectorSymbol(dc, type, L + dx, T);
            CentredText(dc, L + dx, R + dx, T - 7, Number(referrers[j].page), 1);
            CentredText(dc, L + dx, R + dx, B + 14, Number(referrers[j].block), 1);
        }
    }
    if (type == 95 || type == 96 || type == 102 || type == 103) {
        const char* caption = type == 102 ? "RAI" : type == 103 ? "RAO" : type == 95 ? "RDI" : "RDO";
        dc.SetFont("Arial", 10);
        dc.Text(L + (input ? 10 : 8), T - 11, caption);
    }
    ConnectorLabels(b, dc, view, L, R, T, B);
    dc.Restore();
}

// An input shows the source it names; an output shows itself followed by the inputs of other
// diagrams that name it, taken from the registered copies. Drawing an output also updates a count
// in the block.
void DrawStationConnector(CQvObj& b, DrawContext& dc, const IDiagramView* view)
{
    dc.Save();
    SelectLook(b, dc);
    CommonPins(b, dc, view);
    const CRect r = b.m_rect.Normalized();
    const int x = r.left, t = r.top;
    const bool analog = b.m_typeCode == 27 || b.m_typeCode == 28;
    // Draws relative to its argument, so that the same outline can be repeated along the chain.
    auto symbol = [&](int left) {
        if (analog) {
            dc.Line({left + 10, t - 3}, {left + 70, t - 3});
            dc.Line({left + 10, t - 17}, {left + 70, t - 17});
            // The round ends, each turning outward: the drawing context turns as the logical angle
            // decreases, so the left end runs from its lower to its upper point and the right end
            // from its upper to its lower point.
            dc.Arc(CRect{left + 3, t - 3, left + 18, t - 18}, {left + 10, t - 18}, {left + 10, t - 3});
            dc.Arc(CRect{left + 63, t - 3, left + 78, t - 18}, {left + 70, t - 3}, {left + 70, t - 18});
        } else {
            dc.Line({left + 10, t - 3}, {left + 71, t - 3});
            dc.Line({left + 10, t - 17}, {left + 71, t - 17});
            dc.Line({left + 3, t - 10}, {left + 10, t - 3});
            dc.Line({left + 3, t - 10}, {left + 10, t - 17});
            dc.Line({left + 77, t - 10}, {left + 70, t - 3});
            dc.Line({left + 77, t - 10}, {left + 70, t - 17});
        }
    };
    // A text centred on one line in the symbol's text rectangle (left + 10, t - 4)-(left + 70, t - 16).
    auto text = [&](int left, const std::string& s) {
        // A text 40 wide starts at left + 20. One wider than 60 overlaps both ends evenly, since
        // the offset turns negative.
        const int w = dc.TextWidth(s);
        dc.Text(left + 10 + (60 - w) / 2, t - 10 + dc.TextHeight() / 2, s);
    };
    symbol(x);
    dc.SetFont("Arial", 15);
    if (const auto* in = dynamic_cast<const CIoNetInput*>(&b)) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%d-%d-%d", in->m_sourceStation, in->m_partnerPage, in->m_partnerBlock);
        text(x, buf);
    } else if (g_copies) {
        // Matches the outline's width, left + 3 to left + 78 for analog and to left + 77 for
        // digital, so neighbours touch without a gap.
        const int step = analog ? 75 : 74;
        int k = 0;
        auto chain = [&](const auto& list) {
            for (const auto& c : list) {
                // Page and block number are not enough: the sequence number and the source station
                // must agree too, or an input that names a different block would join the chain.
                if (c->m_partnerPage != b.m_page || c->m_partnerBlock != b.m_blockNumber ||
                    c->m_partnerKey != b.rectCount || c->m_sourceStation != b.OwnStation())
                    continue;
                ++k;
                symbol(x + step * k);
                char buf[48];
                std::snprintf(buf, sizeof buf, "%d-%d-%d", c->m_ownStation, c->m_page, c->m_blockNumber);
                text(x + step * k, buf);
            }
        };
        if (b.m_typeCode == 28)
            chain(g_copies->ai);
        else
            chain(g_copies->di);
        // A side effect of drawing: the block keeps the number of inputs found. Without registered
        // copies the old value stays.
        b.m_partnerRef[0] = k;
    }
    // Label and sequence number where the common block drawing puts them.
    const int L = r.left, R = r.right, T = r.top, B = r.bottom;
    const std::string label = PageBlock(b.m_page, b.m_blockNumber);
    // Centred with 2 units added, still in the Arial 15 set above. Orientation 2 puts the label
    // above the block instead of below.
    dc.Text(L + 2 + (R - L - dc.TextWidth(label)) / 2, b.m_orientation == 2 ? T + 15 : B, label);
    // The sequence number appears in orientation 0 only, unlike in ConnectorLabels, which ignores
    // the orientation.
    if (b.m_orientation == 0 && ShowNumbers(view)) {
        const std::string number = Number(b.rectCount);
        dc.Text(L + 2 + (R - L - dc.TextWidth(number)) / 2, T + dc.TextHeight(), number);
    }
    dc.Restore();
}

} // namespace dcs::diagram
