/*
 * Holds a station's function-block diagram in memory and moves it to and from the diagram file's
 * bytes. Opening reads the bytes, has Serialize build the new state in locals and swap it in, then
 * converts old connector kinds; saving runs the same Serialize the other way into a buffer that is
 * written out. The object list is shared by loading, numbering, hit testing and drawing, and its
 * order matters: later entries are drawn over earlier ones and are hit first. Views are held as
 * plain pointers and are told before objects leave the list, so that they can drop their own
 * pointers.
 */
#include "diagram/model/dovo_doc.h"
#include "platform/file/file.h"

#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/diagram_view.h"
#include "platform/draw/draw_context.h"
#include "platform/paths/paths.h"
#include "runfile/type_codes.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace dcs::diagram {

namespace {
// Keeps the low 16 bits, so a value must lie in 0..65535 to come back unchanged: 70000 would be
// stored as 4464.
void putWord(CArchive& ar, int v) { ar.WriteWord(static_cast<std::uint16_t>(v & 0xFFFF)); }
// The file keeps the line numbers of 20 inputs per block; a block with more inputs (the extended
// device drive has 22) takes those of its further inputs from the lines that end there, the first
// such line of each input.
void RestoreInputLinesBeyondTheStoredSlots(const CTypedObList<CQvObj>& objects)
{
    // try_emplace keeps the first block when two wide blocks carry the same number.
    std::unordered_map<int, CQvObj*> wide; // blocks with more inputs than stored slots, by number
    for (const auto& obj : objects)
        if (obj->IsBlock() && obj->m_inputCount > kStoredInputSlots)
            wide.try_emplace(obj->rectCount, obj.get());
    if (wide.empty())
        return;
    for (const auto& line : objects) {
        // Pins count from 1, so pins up to kStoredInputSlots have their line number in the file
        // already and are left alone.
        if (!line->IsLine() || line->m_toPin <= kStoredInputSlots)
            continue;
        auto it = wide.find(line->m_toBlock);
        if (it == wide.end() || line->m_toPin > it->second->m_inputCount)
            continue;
        // With 20 stored slots, a line ending at pin 21 fills index 20. A slot that is already
        // non-zero is kept, which makes the first such line in list order win.
        int& slot = it->second->m_inputLines[static_cast<std::size_t>(line->m_toPin - 1)];
        if (slot == 0)
            slot = line->m_lineNumber;
    }
}

} // namespace

const ClassRegistry& CDovoDoc::Classes() { return DiagramClassRegistry(); }

// The tables get their full size here because Serialize and the title text accessors index them
// without growing them.
CDovoDoc::CDovoDoc()
    : m_pageTitles(kPageSlots), m_pagePeriods(kPageSlots, 1), m_pageWidths(kPageSlots, kMinPageWidth),
      m_pageHeights(kPageSlots, kMinPageHeight)
{
    for (auto& table : m_titleBlockTexts)
        table.assign(kTitleSlots, std::string());
}

// ---------------------------------------------------------------------------------------------
// The diagram file.

void CDovoDoc::Serialize(CArchive& ar)
{
    // The order of these writes is the file format: the loading half below must read the same
    // fields in the same order and widths.
    if (ar.IsStoring()) {
        ar.WriteInt(kFileVersion);
        ar.WriteInt(m_blockCounter);
        m_objects.Serialize(ar);
        putWord(ar, m_station);
        putWord(ar, m_highestSequence);
        putWord(ar, m_blockCount);
        putWord(ar, m_lineCount);
        putWord(ar, m_currentPage);
        ar.WriteString(m_currentPageText);
        for (const auto& t : m_pageTitles)
            ar.WriteString(t);
        // This value exceeds kFirstPageTableVersion, which is how the loader tells a versioned
        // page table from a bare list of periods.
        ar.WriteInt(kPageTableVersion);
        for (std::int32_t p : m_pagePeriods)
            ar.WriteInt(p);
        // Sizes and title texts are interleaved per page: width, height, then the four texts of
        // that page, before the next page begins.
        for (int i = 0; i < kPageSlots; ++i) {
            ar.WriteShort(m_pageWidths[i]);
            ar.WriteShort(m_pageHeights[i]);
            for (const auto& table : m_titleBlockTexts)
                ar.WriteString(table[i]);
        }
        m_fileVersion = kFileVersion;
        return;
    }

    // Loading works on copies and replaces the document only at the end, so a damaged file
    // changes nothing. Positions that an older file does not hold keep their values.
    const std::int32_t version = ar.ReadInt();
    const int blockCounter = ar.ReadInt();
    // Remembered so that errors about the list's entries name the place where the list starts,
    // since the archive has read past it by the time they are found.
    const std::size_t listAt = ar.offset();
    CTypedObList<CQvObj> objects;
    objects.Serialize(ar);
    // Each object may be listed once. RemoveObject erases a single entry, so a second entry would
    // keep a deleted object in the diagram. Null entries are refused because the loops over the
    // list dereference every entry unchecked.
    std::set<const CQvObj*> seen;
    for (const auto& obj : objects) {
        if (!obj)
            ar.FailAt(ArchiveError::Kind::BadReference, "empty entry in the object list", listAt);
        if (!seen.insert(obj.get()).second)
            ar.FailAt(ArchiveError::Kind::BadReference, "object listed twice in the object list", listAt);
    }
    const int station = ar.ReadWord();
    int highest = ar.ReadWord();
    int blockCount = ar.ReadWord();
    int lineCount = ar.ReadWord();
    const int currentPage = ar.ReadWord();
    std::string currentPageText = ar.ReadString();

    // Files older than kFileVersion hold 200 positions instead of 500; reading more would run into
    // the fields that follow.
    const int positions = version < kFileVersion ? kOldPageSlots : kPageSlots;
    auto titles = m_pageTitles;
    auto periods = m_pagePeriods;
    auto widths = m_pageWidths;
    auto heights = m_pageHeights;
    auto titleTexts = m_titleBlockTexts;
    for (int i = 0; i < positions; ++i)
        titles[i] = ar.ReadString();
    // This word is either a table version or the first page's period. A value of 1, for example,
    // is not above 20050106 and so is taken as the period of position 0.
    const std::int32_t next = ar.ReadInt();
    if (next > kFirstPageTableVersion) {
        const std::int32_t tableVersion = next;
        for (int i = 0; i < positions; ++i)
            periods[i] = ar.ReadInt();
        for (int i = 0; i < positions; ++i) {
            widths[i] = ar.ReadShort();
            heights[i] = ar.ReadShort();
            for (auto& table : titleTexts)
                table[i] = tableVersion >= kPageTableVersion ? ar.ReadString() : std::string();
        }
    } else {
        // No page table version: the word read is the first period, and there are no sizes.
        periods[0] = next;
        for (int i = 1; i < positions; ++i)
            periods[i] = ar.ReadInt();
        std::fill_n(widths.begin(), positions, static_cast<std::int16_t>(kMinPageWidth));
        std::fill_n(heights.begin(), positions, static_cast<std::int16_t>(kMinPageHeight));
    }
    // Raises smaller widths to the minimum, so a stored 800 becomes 1024; larger ones stay.
    for (auto& w : widths)
        w = std::max<std::int16_t>(w, kMinPageWidth);
    for (auto& h : heights)
        h = std::max<std::int16_t>(h, kMinPageHeight);

    // Runs on the loaded copy, after the null check it relies on and before the document is
    // touched.
    RestoreInputLinesBeyondTheStoredSlots(objects);

    // A recorded highest number of 0 means the header counts cannot be used, so they are recounted
    // from the objects. A non-zero rectCount marks a block, zero a line.
    if (highest == 0) {
        blockCount = lineCount = 0;
        for (const auto& obj : objects) {
            highest = std::max(highest, obj->rectCount);
            (obj->rectCount != 0 ? blockCount : lineCount) += 1;
        }
    }

    // From here on the document itself is changed; all reading from the archive is done.
    m_fileVersion = version;
    m_blockCounter = blockCounter;
    // Must come before the list is replaced: the views may still hold pointers to the old objects,
    // which the assignment below releases.
    for (IDiagramView* v : m_views)
        v->ObjectsRemoved(nullptr);
    m_objects = std::move(objects);
    for (const auto& obj : m_objects)
        obj->m_document = this;
    m_station = station;
    m_highestSequence = highest;
    m_blockCount = blockCount;
    m_lineCount = lineCount;
    m_currentPage = currentPage;
    m_currentPageText = std::move(currentPageText);
    m_pageTitles = std::move(titles);
    m_pagePeriods = std::move(periods);
    m_pageWidths = std::move(widths);
    m_pageHeights = std::move(heights);
    m_titleBlockTexts = std::move(titleTexts);
}

std::filesystem::path CDovoDoc::DiagramPath() const { return DiagramPath(m_station); }

std::filesystem::path CDovoDoc::DiagramPath(int station) const
{
    return resolvePath("\\Project\\Fbd\\dovo_" + std::to_string(station) + ".fbd");
}

void CDovoDoc::Open() { OpenFile(DiagramPath()); }

void CDovoDoc::OpenFile(const std::filesystem::path& path)
{
    const Bytes data = readFile(path);
    OpenBytes(data, path.string());
}

void CDovoDoc::OpenBytes(ByteView data, const std::string& name)
{
    // If Serialize throws, neither the loaded flag nor the conversion below is reached.
    CArchive ar(data, m_classes, name);
    Serialize(ar);
    m_loadedFromFile = 1;
    ConvertAfterOpen();
}

// Expects a freshly loaded list and m_station already taken from the file, since the connectors
// are given that number.
void CDovoDoc::ConvertAfterOpen()
{
    using runfile::TypeCode;
    using runfile::code;

    // Station-to-station connectors record the station whose diagram holds them.
    for (const auto& obj : m_objects)
        if (obj->m_lineNumber == 0 && obj->rectCount != 0)
            obj->SetOwnStation(m_station);

    // Old return-point connectors become the page connectors of the current kinds, in place.
    for (auto& slot : m_objects.items()) {
        // This reference dies with the old object once the slot is overwritten, so everything
        // needed from it must be read before that.
        CQvObj& old = *slot;
        const int type = old.m_typeCode;
        TypeCode current;
        switch (type) {
        case code(TypeCode::RETURNAI): current = TypeCode::PAGEAI; break;
        case code(TypeCode::RETURNAO): current = TypeCode::PAGEAO; break;
        case code(TypeCode::LDO): current = TypeCode::PAGEDO; break;
        case code(TypeCode::LDI): current = TypeCode::PAGEDI; break;
        // Continues the loop over the objects, leaving other kinds untouched.
        default: continue;
        }
        CRect r = old.m_rect;
        if (r.Height() != 30) {
            r.top -= (r.Height() - 30) / 2;
            r.bottom = r.top - 30;
        }
        // Brings the width to 30 while one edge stays put: the right edge for RETURNAI and LDI,
        // the left edge for the other two. A RETURNAI from 100 to 150 becomes 120 to 150.
        if (r.Width() != 30) {
            if (type == code(TypeCode::RETURNAI) || type == code(TypeCode::LDI))
                r.left = r.right - 30;
            else
                r.right = r.left + 30;
        }
        // The block of the current kind, by its class in the kind table; an old kind whose
        // replacement class is not registered stays as it is.
        const BlockKind* kind = KindByType(code(current));
        std::shared_ptr<CQvObj> repl = kind ? CreateObjectOfClass(kind->className, r) : nullptr;
        if (!repl)
            continue;
        repl->TakeOverCommonMembers(old);
        const std::optional<ConnectorRef> ref = old.ReturnPointPartner();
        // The partner's page and block go to entries 1 and 2 for RETURNAI but 3 and 4 for LDI; the
        // other two kinds carry no partner over here.
        if (ref && type == code(TypeCode::RETURNAI)) {
            repl->m_partnerRef[1] = ref->page;
            repl->m_partnerRef[2] = ref->block;
        } else if (ref && type == code(TypeCode::LDI)) {
            repl->m_partnerRef[3] = ref->page;
            repl->m_partnerRef[4] = ref->block;
        }
        // Replacing within the slot keeps the object's place in the list, and with it the drawing
        // and hit order.
        slot = std::move(repl);
    }
}

Bytes CDovoDoc::StoreBytes()
{
    CArchive ar;
    // An object stores some 250 bytes: room for that much is asked for at once, so that a large
    // diagram is stored without moving its bytes as they grow.
    ar.ReserveOutput(4096 + 256 * m_objects.GetCount());
    Serialize(ar);
    return ar.takeBuffer();
}

void CDovoDoc::Save() { SaveFile(DiagramPath()); }

void CDovoDoc::SaveFile(const std::filesystem::path& path)
{
    // The changed flag is cleared after the write, so a failed save leaves the document marked as
    // modified.
    writeFileAtomic(path, StoreBytes());
    m_changed = 0;
}

void CDovoDoc::SaveForOtherStation(int station) { SaveForOtherStation(station, DiagramPath(station)); }

void CDovoDoc::SaveForOtherStation(int station, const std::filesystem::path& path)
{
    // Serialize stores m_station, so the number is swapped for the time of storing and put back on
    // both the normal and the throwing path. The file is written after that, so a write error
    // cannot leave the wrong station behind.
    const int own = m_station;
    m_station = station;
    Bytes data;
    try {
        data = StoreBytes();
    } catch (...) {
        m_station = own;
        throw;
    }
    m_station = own;
    writeFileAtomic(path, data);
}

// ---------------------------------------------------------------------------------------------
// Objects.

void CDovoDoc::DeleteContents()
{
    // Empties the object list alone; page tables, station and counters stay, so numbering goes on
    // from the old counter.
    for (IDiagramView* v : m_views)
        v->ObjectsRemoved(nullptr);
    m_objects.RemoveAll();
}

void CDovoDoc::AddObject(std::shared_ptr<CQvObj> obj)
{
    obj->m_document = this;
    // A block added while its station is debugged has never been reported by the controller.
    if (obj->IsBlock() && m_station >= 1 && m_station <= static_cast<int>(m_debugOn.size()) &&
        m_debugOn[static_cast<std::size_t>(m_station - 1)] != 0)
        obj->m_outputsStale = true;
    m_objects.AddTail(std::move(obj));
    m_changed = 1;
}

void CDovoDoc::RemoveObject(const CQvObj* obj)
{
    // Matches by address. The views are told while the object is still in the list, and not at all
    // when it is not found.
    auto& items = m_objects.items();
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& p) { return p.get() == obj; });
    if (it != items.end()) {
        for (IDiagramView* v : m_views)
            v->ObjectsRemoved(obj);
        items.erase(it);
    }
    m_changed = 1;
}

CQvObj* CDovoDoc::ObjectAt(int page, CPoint p) const
{
    const CRect unit{p.x, p.y, p.x + 1, p.y + 1};
    const auto& items = m_objects.items();
    // Searches from the end because Draw paints in list order, so the hit is the object painted on
    // top.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->m_page == page && (*it)->Intersects(unit))
            return it->get();
    return nullptr;
}

CQvObj* CDovoDoc::ObjectAt(const IDiagramView& view, CPoint p) const { return ObjectAt(view.CurrentPage(), p); }

int CDovoDoc::HighestSequenceInUse() const
{
    int highest = 0;
    for (const auto& obj : m_objects)
        highest = std::max(highest, obj->rectCount);
    return highest;
}

std::optional<int> CDovoDoc::AllocateSequenceNumber()
{
    // With counter 7, recorded highest 9 and 8 in use, the result is 10. As the counter does not
    // fall on deletion, a deleted block's number is not given out again.
    const int next = std::max({m_blockCounter, m_highestSequence, HighestSequenceInUse()}) + 1;
    if (next > kMaxStoredNumber)
        return std::nullopt;
    m_blockCounter = next;
    m_highestSequence = next;
    return next;
}

// Reserves nothing: two calls without adding a line between them return the same number. A diagram
// without lines gives 1.
std::optional<int> CDovoDoc::NextLineNumber() const
{
    int highest = 0;
    for (const auto& obj : m_objects)
        if (obj->rectCount == 0)
            highest = std::max(highest, obj->m_lineNumber);
    if (highest >= kMaxStoredNumber)
        return std::nullopt;
    return highest + 1;
}

std::optional<int> CDovoDoc::NextBlockNumber(int page) const
{
    // Numbers run separately for each page; a line number of 0 tells blocks from lines here.
    int highest = 0;
    for (const auto& obj : m_objects)
        if (obj->m_lineNumber == 0 && obj->m_page == page)
            highest = std::max(highest, obj->m_blockNumber);
    if (highest >= kMaxStoredNumber)
        return std::nullopt;
    return highest + 1;
}

// ---------------------------------------------------------------------------------------------
// Views and title blocks.

void CDovoDoc::Draw(DrawContext& dc, const IDiagramView& view) const
{
    for (const auto& obj : m_objects) {
        if (obj->m_page != view.CurrentPage())
            continue;
        obj->Draw(dc, &view);
        if (!dc.IsPrinting() && view.IsSelected(obj.get()))
            obj->DrawTracker(dc, TrackerState::Selected);
    }
}

void CDovoDoc::AddView(IDiagramView* view)
{
    // A view added twice is kept once, so it gets each notice a single time. The document does not
    // own views: one must be removed before it is destroyed.
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDovoDoc::RemoveView(IDiagramView* view) { std::erase(m_views, view); }

void CDovoDoc::InvalidateInAllViews(const CQvObj& obj) const
{
    for (IDiagramView* v : m_views)
        v->InvalidateObject(obj);
}

const std::string& CDovoDoc::TitleBlockText(int page, int k) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    if (page < 0 || page >= kTitleSlots || k < 0 || k >= 4)
        return empty;
    return m_titleBlockTexts[k][page];
}

void CDovoDoc::SetTitleBlockText(int page, int k, std::string text)
{
    // Text for a page or index out of range is dropped silently. Storing a text does not set
    // m_changed.
    if (page < 0 || page >= kTitleSlots || k < 0 || k >= 4)
        return;
    m_titleBlockTexts[k][page] = std::move(text);
}

} // namespace dcs::diagram
