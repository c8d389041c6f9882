/*
 * Gives function blocks their shared behaviour: pin set-up, stored record, run record, copying,
 * online command texts and drawing. A block class's rectangle constructor runs the base
 * constructor and then InitBlock, which takes the pins from the kind table by type code. Those
 * pins then fix the length of the run record and the marks that Draw shows. Serialize, the
 * run-record methods and Clone do the common part first and then call a virtual hook for the
 * class's own fields. The plain rectangle has no pin kinds, so several methods treat it
 * separately.
 */
#include "diagram/model/qv_rect.h"

#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_view.h"
#include "diagram/model/dovo_doc.h"
#include "platform/draw/draw_context.h"
#include "diagram/model/pin_geometry.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace dcs::diagram {

namespace {
// Font height of the page-block label under a block.
constexpr int kPageBlockLabelHeight = 15;
} // namespace

DCS_IMPLEMENT_SERIAL(CQvRect, DCS_RUNTIME_CLASS(CQvObj), 0)

CQvRect::CQvRect(const CRect& rect) : CQvObj(rect)
{
    m_page = 1;
    m_lineNumber = 0;
    // These counts are for the plain rectangle; InitBlock replaces them for a block class. They
    // must be set before ResizeInputTables, which sizes the tables by them, here to 20 slots.
    m_inputCount = 2;
    m_outputCount = 1;
    m_orientation = 0;
    m_executionClass = 1;
    ResizeInputTables();
}

void CQvRect::InitBlock(runfile::TypeCode typeCode, int executionClass, int diValue)
{
    const int type = runfile::code(typeCode);
    const BlockKind* kind = KindByType(type);
    // An unknown type code throws before InitBlock has changed any member.
    if (!kind)
        throw std::logic_error("block type " + std::to_string(type) + " is not in the kind table");
    m_typeCode = type;
    SetPins(kind->ai(), kind->di(), kind->ao(), kind->dout(), diValue);
    m_executionClass = executionClass;
}

// The plain rectangle has 2 inputs and 1 output but no kinds, so its kind sums are 0 and a strict
// comparison would reject it.
bool CQvRect::PinSumsMustMatch() const { return !IsPlainRect(); }

void CQvRect::Serialize(CArchive& ar)
{
    CQvObj::Serialize(ar);
    SerializeParams(ar);
}

// ---------------------------------------------------------------------------------------------
// Run record.

void CQvRect::WriteRunRecord(CArchive& ar)
{
    if (IsPlainRect())
        return;
    WriteRunCommon(ar);
    WriteRunParams(ar);
}

void CQvRect::ReadRunRecord(CArchive& ar)
{
    // Must mirror WriteRunRecord: a plain rectangle wrote nothing, so reading here would consume
    // bytes that belong to what follows.
    if (IsPlainRect())
        return;
    ReadRunCommon(ar);
    ReadRunParams(ar);
}

void CQvRect::WriteRunCommon(CArchive& ar) const
{
    // Nine integers and two tables of 20 make the fixed 196 bytes: (9 + 40) * 4. RunCommonSize and
    // the head indexes in ReadRunCommon depend on this order and number.
    for (int v : {m_typeCode, rectCount, m_page, m_period, m_executionClass, m_aiCount, m_diCount, m_aoCount,
                  m_doCount})
        ar.WriteInt(v);
    for (int i = 0; i < kStoredInputSlots; ++i)
        ar.WriteInt(m_inputSources[i]);
    for (int i = 0; i < kStoredInputSlots; ++i)
        ar.WriteInt(m_inputSourcePins[i]);
    // No lengths are written for the values; the reader takes them from its own pin counts.
    for (double v : m_aiValues)
        ar.WriteDouble(v);
    for (int v : m_diValues)
        ar.WriteInt(v);
}

void CQvRect::ReadRunCommon(CArchive& ar)
{
    // Nothing changes unless the whole common part is there and describes this block.
    std::size_t at = ar.offset();
    // For a block with 8 analog inputs and 1 digital input this asks for 196 + 64 + 4 = 264 bytes.
    if (ar.remaining() < RunCommonSize())
        ar.Fail(ArchiveError::Kind::Truncated, "run record shorter than its common part");
    int head[9];
    for (int& v : head)
        v = ar.ReadInt();
    // The record must describe this block: its type and pins decide how many values follow.
    if (head[0] != m_typeCode || head[5] != m_aiCount || head[6] != m_diCount || head[7] != m_aoCount ||
        head[8] != m_doCount)
        ar.FailAt(ArchiveError::Kind::BadValue,
                  "run record of type " + std::to_string(head[0]) + " does not match block type " +
                      std::to_string(m_typeCode),
                  at);
    rectCount = head[1];
    m_page = head[2];
    m_period = head[3];
    m_executionClass = head[4];
    for (int i = 0; i < kStoredInputSlots; ++i)
        m_inputSources[i] = ar.ReadInt();
    for (int i = 0; i < kStoredInputSlots; ++i)
        m_inputSourcePins[i] = ar.ReadInt();
    for (double& v : m_aiValues)
        v = ar.ReadDouble();
    for (int& v : m_diValues)
        v = ar.ReadInt();
}

// ---------------------------------------------------------------------------------------------
// Copies and online command texts.

std::shared_ptr<CQvRect> CQvRect::NewFromRect(const CRect& rect) const { return std::make_shared<CQvRect>(rect); }

std::shared_ptr<CQvObj> CQvRect::Clone(CDovoDoc* doc) const
{
    std::shared_ptr<CQvRect> copy = NewFromRect(m_rect);
    if (IsPlainRect()) {
        CopyLookTo(*copy);
        // The plain rectangle's counts do not come from the kind table, so they are copied before
        // the tables are sized to them.
        copy->m_inputCount = m_inputCount;
        copy->m_outputCount = m_outputCount;
        copy->ResizeInputTables();
    }
    CopyParamsTo(*copy);
    if (doc)
        doc->AddObject(copy);
    return copy;
}

void CQvRect::AppendOnlineCommandInt(std::string& out, const std::string& name, int value, IDiagramView*)
{
    out += name + "=" + std::to_string(value) + ";";
}

void CQvRect::AppendOnlineCommandFloat(std::string& out, const std::string& name, double value, IDiagramView*)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    out += name + "=" + buf + ";";
}

// ---------------------------------------------------------------------------------------------
// Common block drawing.

bool CQvRect::OutputConnected(int i) const
{
    if (!m_document)
        return false;
    // Objects with rectCount 0 are not blocks; one that starts at this block and pin is enough.
    // The scan runs over the document's objects, and Draw repeats it for each output.
    for (const auto& obj : m_document->Objects())
        if (obj->rectCount == 0 && obj->m_fromBlock == rectCount && obj->m_fromPin == i)
            return true;
    return false;
}

void CQvRect::Draw(DrawContext& dc, const IDiagramView* view)
{
    const bool online = view && view->IsOnline();
    dc.Save();
    if (m_hasBrush) dc.SetBrush(m_brush); else dc.SetNullBrush();
    if (m_hasPen) dc.SetPen(m_pen); else dc.SetNullPen();

    const CRect r = m_rect.Normalized();
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    // y grows upwards, so T lies above B and the body is drawn 3 units inside m_rect on every
    // side.
    dc.Rectangle(CRect{L + 3, T - 3, R - 3, B + 3});

    bool anyForced = false;
    for (int i = 1; i <= m_outputCount; ++i) {
        const CPoint p = OutputDrawPoint(*this, i);
        const bool connected = OutputConnected(i);
        // Outputs leave on the right for orientation 0, left for 1, bottom for 2 and top for 3;
        // inputs sit on the opposite side. A free output gets an open arrowhead, a connected one a
        // plain line.
        switch (m_orientation) {
        case 1:
            if (connected) dc.Line(p, {L + 4, p.y});
            else dc.Polyline({{L + 4, p.y - 3}, p, {L + 4, p.y + 3}});
            break;
        case 2:
            if (connected) dc.Line(p, {p.x, B + 4});
            else dc.Polyline({{p.x - 3, B + 4}, p, {p.x + 3, B + 4}});
            break;
        case 3:
            if (connected) dc.Line(p, {p.x, T - 4});
            else dc.Polyline({{p.x - 3, T - 4}, p, {p.x + 3, T - 4}});
            break;
        default:
            if (connected) dc.Line(p, {R - 4, p.y});
            else dc.Polyline({{R - 4, p.y - 3}, p, {R - 4, p.y + 3}});
            break;
        }
        const int state = i <= static_cast<int>(m_outputStates.size()) ? m_outputStates[i - 1] : 0;
        anyForced = anyForced || state == 1;
        if (online && m_orientation == 0) {
            char buf[64] = "";
            // Analog outputs are numbered first: with 2 analog and 3 digital outputs, output 4
            // shows m_doValues[1].
            if (i <= m_aoCount && i <= static_cast<int>(m_aoValues.size()))
                std::snprintf(buf, sizeof buf, "%-5.2f", m_aoValues[i - 1]);
            else if (i - m_aoCount <= static_cast<int>(m_doValues.size()))
                std::snprintf(buf, sizeof buf, "%d", m_doValues[i - m_aoCount - 1]);
            dc.SetFont("Arial", 10);
            dc.SetTextColor(OnlineValueColor(i));
            dc.Text(R + 1, p.y + 11, buf);
        }
    }
    // A forced output is shown only while the states are current.
    if (online && m_orientation == 0 && anyForced && !m_outputsStale) {
        // The inner Save and Restore keep the null pen from reaching the input marks, which are
        // still drawn with the object's pen.
        dc.Save();
        dc.SetNullPen();
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 0, 255), 0});
        dc.Rectangle(CRect{L + 3, T - 3, R - 3, B + 3});
        dc.Restore();
    }

    dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 0, 0), 0});
    const int drawnInputs = std::min(m_inputCount, static_cast<int>(m_inputLines.size()));
    for (int i = 1; i <= drawnInputs; ++i) {
        const CPoint p = InputDrawPoint(*this, i);
        const bool connected = m_inputLines[i - 1] != 0;
        CPoint tip, a, b;
        switch (m_orientation) {
        case 1: tip = {R - 4, p.y}; a = {R, p.y - 3}; b = {R, p.y + 3}; break;
        case 2: tip = {p.x, T - 4}; a = {p.x - 3, T}; b = {p.x + 3, T}; break;
        case 3: tip = {p.x, B + 4}; a = {p.x - 3, B}; b = {p.x + 3, B}; break;
        default: tip = {L + 4, p.y}; a = {L, p.y - 3}; b = {L, p.y + 3}; break;
        }
        dc.Line(tip, a);
        dc.Line(tip, b);
        dc.Line(tip, p);
        if (connected) {
            dc.Polygon({tip, b, a});
            if (m_orientation == 0)
                dc.Line(p, {L - 5, p.y});
        }
    }
    dc.Restore();

    dc.SetFont("Arial", kPageBlockLabelHeight);
    char label[32];
    std::snprintf(label, sizeof label, "%d-%d", m_page, m_blockNumber);
    // For orientation 2, where the outputs leave at the bottom, the label goes above the block
    // instead.
    const int labelY = m_orientation == 2 ? T + 15 : B;
    dc.Text(L + 2 + (R - L - dc.TextWidth(label)) / 2, labelY, label);
    if (m_orientation == 0 && (!view || view->ShowBlockNumbers())) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", rectCount);
        dc.Text(L + 2 + (R - L - dc.TextWidth(number)) / 2, T + dc.TextHeight(), number);
    }
}

int CaptionTop(DrawContext& dc, const CQvObj& block)
{
    const int bottom = block.m_rect.Normalized().bottom;
    if (block.m_orientation == 2)
        return bottom + 1;
    // The height must be measured in the label's font, and Restore then gives the caller its own
    // font back. With bottom at -30 and a measured height of 15, the caption starts at -44.
    dc.Save();
    dc.SetFont("Arial", kPageBlockLabelHeight);
    const int labelHeight = dc.TextHeight();
    dc.Restore();
    return bottom + 1 - labelHeight;
}

} // namespace dcs::diagram
