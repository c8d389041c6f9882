/*
 * Gives the diagram's objects their common state and default behaviour: pin tables, the stored
 * record, handles, hit tests, moving and the search for a pin near a point. SetPins and loading
 * set the pin counts and size the tables to match, and much of the other code indexes the tables
 * on that basis. Changes to the rectangle run through MoveTo, which repaints the old and new areas
 * and marks the document modified. Repaint requests go to one view or, through the document, to
 * all of them. Lines share the record and the pin search but replace most of the geometry.
 */
#include "diagram/model/qv_obj.h"

#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_view.h"
#include "diagram/model/dovo_doc.h"
#include "platform/draw/draw_context.h"
#include "diagram/model/pin_geometry.h"
#include "runfile/type_codes.h"

#include <algorithm>
#include <cstdlib>

namespace dcs::diagram {

DCS_IMPLEMENT_SERIAL(CQvObj, nullptr, 0)

namespace {

// Stands in for the coordinate conversion when HitTest is called without a view.
const IDiagramView& defaultView()
{
    static const IDiagramView v;
    return v;
}

// Keeps the low 16 bits only, and getWord gives them back unsigned: -1 returns as 65535 and 70000
// as 4464.
void putWord(CArchive& ar, int v) { ar.WriteWord(static_cast<std::uint16_t>(v & 0xFFFF)); }
int getWord(CArchive& ar) { return ar.ReadWord(); }

void putPoint(CArchive& ar, CPoint p)
{
    ar.WriteInt(p.x);
    ar.WriteInt(p.y);
}

// Input count a stored record may carry: the 20 stored slots, or more where the block kind
// of the stored type code has more inputs.
int maxStoredInputs(int typeCode)
{
    const BlockKind* k = KindByType(typeCode);
    return std::max(kStoredInputSlots, k ? k->inputs() : 0);
}

using runfile::TypeCode;
using runfile::code;

// Relies on the station connector codes forming one unbroken range from NETAI to NETDO.
bool isStationConnector(int type) { return type >= code(TypeCode::NETAI) && type <= code(TypeCode::NETDO); }

// The kind a block class fixes, whose type code and pins its stored record must carry. Nothing
// for lines, the plain rectangle (any pins) and the text (its type -1 comes back as 65535).
const BlockKind* fixedKindOf(const CQvObj& obj)
{
    const BlockKind* k = KindByClass(obj.GetRuntimeClass()->m_lpszClassName);
    if (!k || k->kindless() || *k->typeCode < 0)
        return nullptr;
    return k;
}

// Coordinates far beyond any page are damage; refusing them keeps all geometry within int range.
constexpr int kMaxCoordinate = 1 << 28;
// Two accepted values differ by at most 2^29, so widths, heights and offsets computed from them
// still fit an int.
bool coordinateOk(int v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; }

} // namespace

// The input tables must have their stored slots from the start, since Serialize indexes them even
// for an object without pins.
CQvObj::CQvObj() { ResizeInputTables(); }

CQvObj::CQvObj(const CRect& rect) : m_rect(rect)
{
    m_hasPen = 1;
    m_pen = LogPen{PS_INSIDEFRAME, {1, 1}, Rgb(0, 0, 0)};
    m_hasBrush = 1;
    m_brush = LogBrush{BS_SOLID, Rgb(255, 255, 255), 0};
    ResizeInputTables();
}

// The tables are not made smaller than the stored slots, because writing goes through all of those
// whatever the input count is. Existing entries survive and added ones are 0, meaning no line.
void CQvObj::ResizeInputTables()
{
    std::size_t n = static_cast<std::size_t>(std::max(kStoredInputSlots, m_inputCount));
    m_inputLines.resize(n, 0);
    m_inputSources.resize(n, 0);
    m_inputSourcePins.resize(n, 0);
}

// Sets counts, kinds and values together, with analog pins ahead of digital ones on both sides.
// Two analog and one digital input give the input kinds 0, 0, 1. Old values are discarded, digital
// inputs start at diValue, and the line tables keep their entries.
void CQvObj::SetPins(int ai, int di, int ao, int dout, int diValue)
{
    m_aiCount = ai;
    m_diCount = di;
    m_aoCount = ao;
    m_doCount = dout;
    m_inputCount = ai + di;
    m_outputCount = ao + dout;
    m_inputKinds.assign(static_cast<std::size_t>(m_inputCount), 1);
    std::fill_n(m_inputKinds.begin(), ai, 0);
    m_outputKinds.assign(static_cast<std::size_t>(m_outputCount), 1);
    std::fill_n(m_outputKinds.begin(), ao, 0);
    m_aiValues.assign(static_cast<std::size_t>(ai), 0.0);
    m_diValues.assign(static_cast<std::size_t>(di), diValue);
    m_aoValues.assign(static_cast<std::size_t>(ao), 0.0);
    m_doValues.assign(static_cast<std::size_t>(dout), 0);
    m_outputStates.assign(static_cast<std::size_t>(m_outputCount), 0);
    ResizeInputTables();
}

// ---------------------------------------------------------------------------------------------
// The common record.

void CQvObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Saving also clears the output states of the live object, so the record holds zeros for
        // them.
        std::fill(m_outputStates.begin(), m_outputStates.end(), 0);
        // The order and width of the fields form the format: each write here has its read at the
        // same place in the loading half, and a change to one side needs the same change to the
        // other.
        putWord(ar, m_typeCode);
        putWord(ar, m_page);
        putWord(ar, m_blockNumber);
        ar.WriteInt(m_rect.left);
        ar.WriteInt(m_rect.top);
        ar.WriteInt(m_rect.right);
        ar.WriteInt(m_rect.bottom);
        putWord(ar, m_hasPen);
        ar.WriteInt(m_pen.style);
        ar.WriteInt(m_pen.width.x);
        ar.WriteInt(m_pen.width.y);
        ar.WriteDWord(m_pen.color);
        putWord(ar, m_hasBrush);
        ar.WriteInt(m_brush.style);
        ar.WriteDWord(m_brush.color);
        ar.WriteInt(m_brush.hatch);
        putWord(ar, rectCount);
        putWord(ar, m_lineNumber);
        putWord(ar, m_period);
        putWord(ar, m_orientation);
        putWord(ar, m_executionClass);
        ar.WriteString(m_label);
        // Just the fixed slots are written; connections of inputs beyond them are not part of this
        // record and load as 0.
        for (int i = 0; i < kStoredInputSlots; ++i) {
            putWord(ar, m_inputLines[i]);
            putWord(ar, m_inputSources[i]);
            putWord(ar, m_inputSourcePins[i]);
        }
        putWord(ar, m_inputCount);
        putWord(ar, m_outputCount);
        putWord(ar, m_aiCount);
        putWord(ar, m_diCount);
        putWord(ar, m_aoCount);
        putWord(ar, m_doCount);
        // These four tables are written at their own length, while the reader goes by the counts
        // written just before. Table sizes and counts must therefore agree, or the fields that
        // follow are read from the wrong place.
        for (double v : m_aiValues) ar.WriteDouble(v);
        for (int v : m_diValues) putWord(ar, v);
        for (double v : m_aoValues) ar.WriteDouble(v);
        for (int v : m_doValues) putWord(ar, v);
        // As many words as the counts say, whatever the tables hold (a plain rectangle has counts
        // but no tables): the reader takes the counts.
        const auto putWords = [&ar](const std::vector<int>& table, int count) {
            for (int i = 0; i < count; ++i)
                putWord(ar, i < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(i)] : 0);
        };
        putWords(m_outputStates, m_outputCount);
        putWords(m_inputKinds, m_inputCount);
        putWords(m_outputKinds, m_outputCount);
        putWord(ar, m_fromBlock);
        putWord(ar, m_toBlock);
        putWord(ar, m_fromPin);
        putWord(ar, m_toPin);
        putWord(ar, m_startsAtOutput);
        putWord(ar, m_freeDrag);
        putWord(ar, m_pointCount);
        putWord(ar, m_pointCapacity);
        // The capacity is stored, but only the points in use follow, each taking 10 bytes: two
        // ints and the flag word.
        for (int i = 0; i < m_pointCount; ++i) {
            putPoint(ar, m_points[i]);
            putWord(ar, m_junctions[i]);
        }
        putWord(ar, m_signalKind);
        for (int v : m_partnerRef) putWord(ar, v);
        return;
    }

    // Loading. Every count is checked against the record and the bytes left before use.
    const BlockKind* kind = fixedKindOf(*this);
    // Taken before the first read, so that a wrong type is reported at the start of the record.
    const std::size_t recordAt = ar.offset();
    m_typeCode = getWord(ar);
    if (kind && m_typeCode != *kind->typeCode)
        ar.FailAt(ArchiveError::Kind::BadValue,
                  std::string(GetRuntimeClass()->m_lpszClassName) + " stored with type " + std::to_string(m_typeCode) +
                      ", its kind is " + std::to_string(*kind->typeCode),
                  recordAt);
    m_page = getWord(ar);
    m_blockNumber = getWord(ar);
    m_rect.left = ar.ReadInt();
    m_rect.top = ar.ReadInt();
    m_rect.right = ar.ReadInt();
    m_rect.bottom = ar.ReadInt();
    // This has to come before the width is computed below, so that the subtraction cannot
    // overflow. The reported offset steps back over the four ints to the left coordinate.
    if (!coordinateOk(m_rect.left) || !coordinateOk(m_rect.top) || !coordinateOk(m_rect.right) ||
        !coordinateOk(m_rect.bottom))
        ar.FailAt(ArchiveError::Kind::BadValue, "rectangle outside the drawing range", ar.offset() - 16);
    // A connector narrower than 80 is widened while loading. NETAI and NETDI keep their right
    // edge, the others their left: 100 to 150 becomes 70 to 150 or 100 to 180.
    if (isStationConnector(m_typeCode) && m_rect.right - m_rect.left < 80) {
        if (m_typeCode == code(TypeCode::NETAI) || m_typeCode == code(TypeCode::NETDI))
            m_rect.left = m_rect.right - 80;
        else
            m_rect.right = m_rect.left + 80;
    }
    m_hasPen = getWord(ar);
    m_pen.style = ar.ReadInt();
    m_pen.width.x = ar.ReadInt();
    m_pen.width.y = ar.ReadInt();
    m_pen.color = ar.ReadDWord();
    m_hasBrush = getWord(ar);
    m_brush.style = ar.ReadInt();
    m_brush.color = ar.ReadDWord();
    m_brush.hatch = ar.ReadInt();
    rectCount = getWord(ar);
    m_lineNumber = getWord(ar);
    m_period = getWord(ar);
    m_orientation = getWord(ar);
    m_executionClass = getWord(ar);
    m_label = ar.ReadString();

    // Starts from exactly the stored slots, so entries of an earlier, longer table cannot remain.
    m_inputLines.assign(kStoredInputSlots, 0);
    m_inputSources.assign(kStoredInputSlots, 0);
    m_inputSourcePins.assign(kStoredInputSlots, 0);
    int first = getWord(ar);
    // The table may be preceded by a marker word. If it is, the first slot is read after it; if
    // not, the word already read is the first slot's line number. The writing half puts no marker
    // in front.
    bool marker = first == kInputTableMarker;
    for (int i = 0; i < kStoredInputSlots; ++i) {
        m_inputLines[i] = (i == 0 && !marker) ? first : getWord(ar);
        m_inputSources[i] = getWord(ar);
        m_inputSourcePins[i] = getWord(ar);
    }

    std::size_t countsAt = ar.offset();
    m_inputCount = getWord(ar);
    m_outputCount = getWord(ar);
    m_aiCount = getWord(ar);
    m_diCount = getWord(ar);
    m_aoCount = getWord(ar);
    m_doCount = getWord(ar);
    // Limits the input count before any table is sized by it.
    if (m_inputCount > maxStoredInputs(m_typeCode))
        ar.FailAt(ArchiveError::Kind::BadValue,
                  "object with " + std::to_string(m_inputCount) + " inputs (type " +
                      std::to_string(m_typeCode) + ")",
                  countsAt);
    // An object whose class fixes its kind must carry exactly that kind's four pin counts; for
    // other objects this check does not apply.
    if (kind && (m_aiCount != kind->ai() || m_diCount != kind->di() || m_aoCount != kind->ao() ||
                 m_doCount != kind->dout()))
        ar.FailAt(ArchiveError::Kind::BadValue,
                  std::string(GetRuntimeClass()->m_lpszClassName) + " stored with the pins " + std::to_string(m_aiCount) +
                      "/" + std::to_string(m_diCount) + "/" + std::to_string(m_aoCount) + "/" +
                      std::to_string(m_doCount) + ", its kind has " + std::to_string(kind->ai()) + "/" +
                      std::to_string(kind->di()) + "/" + std::to_string(kind->ao()) + "/" + std::to_string(kind->dout()),
                  countsAt);
    // The totals drive the kind and state tables, the partial counts the value tables, so for most
    // objects they must add up. Where PinSumsMustMatch says no, the totals may differ from the
    // sums.
    if (PinSumsMustMatch() &&
        (m_inputCount != m_aiCount + m_diCount || m_outputCount != m_aoCount + m_doCount))
        ar.FailAt(ArchiveError::Kind::BadValue,
                  "pin counts " + std::to_string(m_inputCount) + "/" + std::to_string(m_outputCount) +
                      " do not match the analog and digital counts",
                  countsAt);
    // Value, state and kind words that must still follow.
    std::uint64_t arrayBytes = 8ull * m_aiCount + 2ull * m_diCount + 8ull * m_aoCount + 2ull * m_doCount +
                               2ull * m_outputCount + 2ull * m_inputCount + 2ull * m_outputCount;
    // Refuses counts that the remaining bytes cannot hold before the tables are allocated. With 2
    // analog and 1 digital input and 1 output of each kind, the need is 16 + 2 + 8 + 2 + 4 + 6 + 4
    // = 42 bytes.
    ar.CheckCount(arrayBytes, 1);
    // Needs the input count just read: a block with more inputs than stored slots gets its extra
    // entries here, set to 0.
    ResizeInputTables();

    m_aiValues.resize(static_cast<std::size_t>(m_aiCount));
    for (double& v : m_aiValues) v = ar.ReadDouble();
    m_diValues.resize(static_cast<std::size_t>(m_diCount));
    for (int& v : m_diValues) v = getWord(ar);
    m_aoValues.resize(static_cast<std::size_t>(m_aoCount));
    for (double& v : m_aoValues) v = ar.ReadDouble();
    m_doValues.resize(static_cast<std::size_t>(m_doCount));
    for (int& v : m_doValues) v = getWord(ar);
    m_outputStates.resize(static_cast<std::size_t>(m_outputCount));
    for (int& v : m_outputStates) v = getWord(ar);
    m_inputKinds.resize(static_cast<std::size_t>(m_inputCount));
    for (int& v : m_inputKinds) v = getWord(ar);
    m_outputKinds.resize(static_cast<std::size_t>(m_outputCount));
    for (int& v : m_outputKinds) v = getWord(ar);

    m_fromBlock = getWord(ar);
    m_toBlock = getWord(ar);
    m_fromPin = getWord(ar);
    m_toPin = getWord(ar);
    m_startsAtOutput = getWord(ar);
    m_freeDrag = getWord(ar);
    std::size_t pointsAt = ar.offset();
    m_pointCount = getWord(ar);
    m_pointCapacity = getWord(ar);
    // The point tables are allocated by capacity but filled by count, so a smaller capacity would
    // put the reads below past their end.
    if (m_pointCapacity < m_pointCount)
        ar.FailAt(ArchiveError::Kind::BadValue,
                  "point capacity " + std::to_string(m_pointCapacity) + " below the point count " +
                      std::to_string(m_pointCount),
                  pointsAt);
    ar.CheckCount(static_cast<std::uint64_t>(m_pointCount), 10);
    // The capacity comes from one word, which bounds this allocation at 65535 entries even in a
    // damaged record.
    m_points.assign(static_cast<std::size_t>(m_pointCapacity), CPoint{});
    m_junctions.assign(static_cast<std::size_t>(m_pointCapacity), 0);
    for (int i = 0; i < m_pointCount; ++i) {
        m_points[i].x = ar.ReadInt();
        m_points[i].y = ar.ReadInt();
        if (!coordinateOk(m_points[i].x) || !coordinateOk(m_points[i].y))
            ar.FailAt(ArchiveError::Kind::BadValue, "line point outside the drawing range", ar.offset() - 8);
        m_junctions[i] = getWord(ar);
    }
    m_signalKind = getWord(ar);
    for (int& v : m_partnerRef) v = getWord(ar);
}

// ---------------------------------------------------------------------------------------------
// Handles, hit tests, moving.

int CQvObj::GetHandleCount() const { return 4; }

// The handles run from the top left corner by way of top right and bottom right to bottom left,
// each 4 units inside the rectangle. For left 0, top 100, right 80 and bottom 0, handle 3 is (76,
// 4). Other numbers give handle 1.
CPoint CQvObj::GetHandle(int n) const
{
    const CRect& r = m_rect;
    switch (n) {
    case 2: return {r.right - 4, r.top - 4};
    case 3: return {r.right - 4, r.bottom + 4};
    case 4: return {r.left + 4, r.bottom + 4};
    default: return {r.left + 4, r.top - 4};
    }
}

HandleCursor CQvObj::GetHandleCursor(int n) const
{
    // Handles 2 and 4 lie on the diagonal from top right to bottom left, the other two on the
    // opposite one.
    return (n == 2 || n == 4) ? HandleCursor::SizeNESW : HandleCursor::SizeNWSE;
}

void CQvObj::Draw(DrawContext&, const IDiagramView*) {}

void CQvObj::DrawTracker(DrawContext& dc, TrackerState state)
{
    if (state != TrackerState::Selected && state != TrackerState::Active)
        return;
    dc.Save();
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(239, 33, 16), 0});
    // Goes through the overridable handle methods, so a line gets a square at each of its points.
    for (int n = 1; n <= GetHandleCount(); ++n) {
        CPoint h = GetHandle(n);
        dc.Rectangle(CRect{h.x - 2, h.y - 2, h.x + 3, h.y + 3});
    }
    dc.Restore();
}

// A given view is the only one repainted; with null the request goes to all views of the document.
// An object with neither is not repainted.
void CQvObj::Invalidate(IDiagramView* view) const
{
    if (view)
        view->InvalidateObject(*this);
    else if (m_document)
        m_document->InvalidateInAllViews(*this);
}

void CQvObj::MarkModified() const
{
    if (m_document)
        m_document->SetChanged(1);
}

Color CQvObj::OnlineValueColor(int output) const
{
    if (m_outputsStale)
        return Rgb(128, 128, 128);
    // An output number outside the table counts as state 0 and gives blue, as does any state other
    // than 1 and 2.
    const int state = output >= 1 && output <= static_cast<int>(m_outputStates.size())
                          ? m_outputStates[static_cast<std::size_t>(output - 1)]
                          : 0;
    return state == 1 ? Rgb(255, 0, 0) : state == 2 ? Rgb(0, 255, 0) : Rgb(0, 0, 255);
}

void CQvObj::MoveTo(const CRect& rect, IDiagramView* view)
{
    if (rect == m_rect)
        return;
    // The first call still sees the old rectangle and the second the new one; without both, one of
    // the areas would not be repainted.
    Invalidate(view);
    m_rect = rect;
    Invalidate(view);
    MarkModified();
}

// For an unselected object the answer is 1 or 0 for its area; for a selected one it is the number
// of the handle hit, and the area itself does not count.
int CQvObj::HitTest(CPoint p, const IDiagramView* view, bool selected) const
{
    auto inside = [&](const CRect& r) {
        return r.left <= p.x && p.x < r.right && r.bottom < p.y && p.y <= r.top;
    };
    if (!selected)
        return inside(m_rect) ? 1 : 0;
    const IDiagramView& v = view ? *view : defaultView();
    for (int n = 1; n <= GetHandleCount(); ++n) {
        // The tolerance of 2 is applied in device units and converted back, so a handle stays
        // equally easy to hit at any zoom.
        CPoint d = v.LogicalToDevice(GetHandle(n));
        CPoint a = v.DeviceToLogical({d.x - 2, d.y - 2});
        CPoint b = v.DeviceToLogical({d.x + 2, d.y + 2});
        // The converted corners may come out in either order, while the inside test needs left
        // below right and bottom below top.
        CRect hit = CRect{a.x, a.y, b.x, b.y}.Normalized();
        if (inside(hit))
            return n;
    }
    return 0;
}

int CQvObj::Intersects(const CRect& rect) const { return m_rect.Overlaps(rect) ? 1 : 0; }

// Drags one corner while the opposite one stays. A drag that would leave a width or height of 10
// or less is ignored on both axes: with left = 0, x = 10 is refused and x = 11 taken.
void CQvObj::MoveHandleTo(int n, CPoint p, IDiagramView* view)
{
    CRect r = m_rect;
    switch (n) {
    case 2:
        if (p.x - r.left <= 10 || p.y - r.bottom <= 10) return;
        r.right = p.x;
        r.top = p.y;
        break;
    case 3:
        if (p.x - r.left <= 10 || r.top - p.y <= 10) return;
        r.right = p.x;
        r.bottom = p.y;
        break;
    case 4:
        if (r.right - p.x <= 10 || r.top - p.y <= 10) return;
        r.left = p.x;
        r.bottom = p.y;
        break;
    default:
        if (r.right - p.x <= 10 || p.y - r.bottom <= 10) return;
        r.left = p.x;
        r.top = p.y;
        break;
    }
    // Through MoveTo the new size gets its repaint and modified mark, and a drag without effect
    // gets neither.
    MoveTo(r, view);
}

void CQvObj::EditProperties(IDiagramView*)
{
    m_hasBrush = 1;
    m_hasPen = 1;
    m_pen.width = {1, 1};
    // Null sends the repaint to every view of the document, not just to the one where the edit was
    // made.
    Invalidate(nullptr);
    MarkModified();
}

void CQvObj::AppendOnlineCommandInt(std::string&, const std::string&, int, IDiagramView*) {}
void CQvObj::AppendOnlineCommandFloat(std::string&, const std::string&, double, IDiagramView*) {}

void CQvObj::CopyLookTo(CQvObj& to) const
{
    to.m_hasPen = m_hasPen;
    to.m_pen = m_pen;
    to.m_hasBrush = m_hasBrush;
    to.m_brush = m_brush;
}

// Takes over the place, connections and values of another object, but not its type code,
// rectangle, look or pin counts. This object's own pin layout thus stays in force.
void CQvObj::TakeOverCommonMembers(const CQvObj& from)
{
    // Copies as many entries as both tables have and leaves the target's size alone, so it still
    // matches this object's counts. From 3 values into 2, the first 2 are taken.
    auto copyPrefix = [](auto& to, const auto& src) {
        std::copy_n(src.begin(), std::min(to.size(), src.size()), to.begin());
    };
    m_view = from.m_view;
    m_document = from.m_document;
    m_page = from.m_page;
    m_blockNumber = from.m_blockNumber;
    rectCount = from.rectCount;
    m_lineNumber = from.m_lineNumber;
    m_period = from.m_period;
    m_orientation = from.m_orientation;
    m_label = from.m_label;
    copyPrefix(m_inputLines, from.m_inputLines);
    copyPrefix(m_inputSources, from.m_inputSources);
    copyPrefix(m_inputSourcePins, from.m_inputSourcePins);
    copyPrefix(m_aiValues, from.m_aiValues);
    copyPrefix(m_diValues, from.m_diValues);
    copyPrefix(m_aoValues, from.m_aoValues);
    copyPrefix(m_doValues, from.m_doValues);
    copyPrefix(m_inputKinds, from.m_inputKinds);
    copyPrefix(m_outputKinds, from.m_outputKinds);
    m_signalKind = from.m_signalKind;
    m_fromBlock = from.m_fromBlock;
    m_toBlock = from.m_toBlock;
    m_fromPin = from.m_fromPin;
    m_toPin = from.m_toPin;
    m_startsAtOutput = from.m_startsAtOutput;
    m_freeDrag = from.m_freeDrag;
    // The point tables are replaced as a whole, together with the count and capacity that describe
    // them.
    m_pointCount = from.m_pointCount;
    m_pointCapacity = from.m_pointCapacity;
    m_points = from.m_points;
    m_junctions = from.m_junctions;
    std::copy(std::begin(from.m_partnerRef), std::end(from.m_partnerRef), std::begin(m_partnerRef));
}

std::shared_ptr<CQvObj> CQvObj::Clone(CDovoDoc* doc) const
{
    // Only the rectangle and the look are copied; pins, label and connections are not. With a null
    // document the copy belongs to the caller alone.
    auto copy = std::make_shared<CQvObj>(m_rect);
    CopyLookTo(*copy);
    if (doc)
        doc->AddObject(copy);
    return copy;
}

void CQvObj::InsertPoint(CPoint, int, IDiagramView*) {}
void CQvObj::AppendPoint(CPoint, IDiagramView*) {}
// Without points there are no bounds to follow, and 0 tells the caller that nothing changed or was
// repainted.
int CQvObj::RecalcBounds(IDiagramView*) { return 0; }
void CQvObj::WriteRunRecord(CArchive&) {}
void CQvObj::ReadRunRecord(CArchive&) {}

// ---------------------------------------------------------------------------------------------
// Pins near a point.

PinHit CQvObj::FindPin(CPoint& p) const
{
    if (IsLine()) {
        if (m_pointCount < 1)
            return {};
        // The last point is where drawing stopped. A line begun at an output ends at an input, so
        // its end is free while m_toBlock is 0; otherwise m_fromBlock decides.
        bool freeEnd = m_startsAtOutput ? m_toBlock == 0 : m_fromBlock == 0;
        CPoint last = m_points[m_pointCount - 1];
        if (freeEnd && std::abs(p.x - last.x) < 4 && std::abs(p.y - last.y) < 4) {
            p = last;
            return {PinHit::LineEnd, m_pointCount};
        }
        return {};
    }
    // Outputs are tested first and win where two windows overlap. They are offered even when
    // already in use, so one output can feed several lines.
    for (int i = 1; i <= m_outputCount; ++i) {
        if (NearOutput(*this, i, p)) {
            p = OutputAttachPoint(*this, i);
            return {PinHit::Output, i};
        }
    }
    // The smaller of count and table size keeps the lookup of m_inputLines within its table.
    const int inputs = std::min(m_inputCount, static_cast<int>(m_inputLines.size()));
    for (int i = 1; i <= inputs; ++i) {
        // An input takes a single line, so one that already has a line number is passed over.
        if (m_inputLines[i - 1] == 0 && NearInput(*this, i, p)) {
            p = InputAttachPoint(*this, i);
            return {PinHit::Input, i};
        }
    }
    return {};
}

// Packs the hit into one number: input i as i, output i as 21 + i, so output 1 is 22, and no hit
// as 0. A line end gives 2, the same as input 2; the two differ only by whether the object is a
// line.
int CQvObj::FindPinNear(CPoint& p) const
{
    PinHit hit = FindPin(p);
    switch (hit.kind) {
    case PinHit::Input: return hit.index;
    case PinHit::Output: return 21 + hit.index;
    case PinHit::LineEnd: return 2;
    default: return 0;
    }
}

} // namespace dcs::diagram
