// The diagram view's core.
#include "diagram/model/diagram_editor.h"

#include "diagram/model/dovo_doc.h"
#include "diagram/model/drawing_tools.h"
#include "diagram/model/jump_lookup.h"
#include "diagram/model/page_list.h"
#include "diagram/model/qv_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace dcs::diagram {

namespace {

// Cuts toward zero on both sides of it: -4 at zoom 0.9 is -3.6 and gives -3.
int Trunc(double v) { return static_cast<int>(v); }

bool Contains(const std::vector<CQvObj*>& list, const CQvObj* obj)
{
    return std::find(list.begin(), list.end(), obj) != list.end();
}

std::string Format(const char* format, const std::string& arg)
{
    char buf[512];
    // Text beyond 511 bytes is cut off; snprintf still ends it with a null.
    std::snprintf(buf, sizeof buf, format, arg.c_str());
    return buf;
}

// The own parameter words that a pasted copy gives up: the numbers of the database points its
// kind binds, by type code.
int BindingWords(int typeCode)
{
    switch (typeCode) {
    case 21: case 23: case 24: case 25: case 26: case 58: case 59: return 1;
    case 55: case 56: case 57: return 4;
    // Paste leaves kinds with 0 words exactly as they were read.
    default: return 0;
    }
}

// The object with its first `words` own 32-bit parameter words (right after the common record)
// set to 0: its stored record is rewritten and read back into a fresh object of its class.
std::shared_ptr<CQvObj> WithoutBindings(const CQvObj& obj, int words, const ClassRegistry& classes)
{
    CArchive common;
    // The qualified call writes the base class part alone, so its length is the offset at which
    // the derived class's own words begin.
    const_cast<CQvObj&>(obj).CQvObj::Serialize(common);
    CArchive whole;
    const_cast<CQvObj&>(obj).Serialize(whole);
    Bytes bytes = whole.takeBuffer();
    const std::size_t at = common.buffer().size();
    // A record too short to hold the words gives null, and Paste then keeps the object as read.
    // Four words need 16 bytes after the common part.
    if (bytes.size() < at + 4u * static_cast<std::size_t>(words))
        return nullptr;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 4 * words, std::uint8_t{0});
    std::shared_ptr<CQvObj> fresh(static_cast<CQvObj*>(obj.GetRuntimeClass()->m_pfnCreateObject()));
    CArchive reread(ByteView(bytes.data(), bytes.size()), &classes);
    fresh->Serialize(reread);
    return fresh;
}

} // namespace

// Orders the edges of a rectangle given by any two opposite corners, such as one dragged up or to
// the left.
DeviceRect DeviceRect::Normalized() const
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

DiagramEditor::DiagramEditor(CDovoDoc& doc, Log& log)
    : m_pageEntries(kPageSlots), m_sheetNumbers(kPageSlots + 1), m_doc(doc), m_log(log)
{
    m_pageEntries[0] = FormatPageEntry(1, "");
    // The entry at index i has its sheet number in slot i + 1, so the first page starts as sheet
    // 1. Slot 0 is what SheetText reads for a page without an entry, hence one slot more than
    // there are pages.
    for (std::size_t k = 0; k < m_sheetNumbers.size(); ++k)
        m_sheetNumbers[k] = static_cast<int>(k);
    // The destructor undoes this through the same reference, so the document must outlive the
    // editor.
    m_doc.AddView(this);
}

DiagramEditor::~DiagramEditor() { m_doc.RemoveView(this); }

// ---------------------------------------------------------------------------------------------
// Mapping and repainting.

CPoint DiagramEditor::LogicalToDevice(CPoint p) const
{
    // Logical y grows upward and device y downward, hence the minus sign. At zoom 2 the logical
    // point (10, -30) becomes (20, 60).
    return {static_cast<int>(std::lround(p.x * m_zoom)), static_cast<int>(std::lround(-p.y * m_zoom))};
}

CPoint DiagramEditor::DeviceToLogical(CPoint p) const
{
    // Rounding makes the way back inexact at small zooms: at 0.5 a logical x of 3 maps to 2, which
    // comes back as 4. The zoom must not be 0.
    return {static_cast<int>(std::lround(p.x / m_zoom)), static_cast<int>(std::lround(-p.y / m_zoom))};
}

DeviceRect DiagramEditor::DocToClient(const CRect& r) const
{
    const CPoint a = LogicalToDevice({r.left, r.top}), b = LogicalToDevice({r.right, r.bottom});
    return DeviceRect{a.x, a.y, b.x, b.y}.Normalized();
}

bool DiagramEditor::IsSelected(const CQvObj* obj) const { return Contains(m_selection, obj); }

void DiagramEditor::ObjectsRemoved(const CQvObj* obj)
{
    // The selection holds plain pointers and owns nothing, so a removed object has to be dropped
    // from it. Null empties the whole selection.
    if (obj)
        std::erase(m_selection, obj);
    else
        m_selection.clear();
}

// Gives the device area to repaint for an object. The result depends on whether the object is
// selected at the time of the call, so callers that deselect or remove it must invalidate first.
DeviceRect DiagramEditor::InvalidRect(const CQvObj& obj) const
{
    DeviceRect r = DocToClient(obj.m_rect);
    const double z = m_zoom;
    if (IsSelected(&obj)) {
        const int n = obj.IsLine() ? 0 : obj.m_partnerRef[0];
        const int k = obj.m_typeCode == 28 || obj.m_typeCode == 30 ? 81 : 24;
        // The margins are logical units scaled by the zoom. The right one grows with
        // m_partnerRef[0]: a value of 3 at zoom 1 gives 3 * 24 + 5 = 77, or 3 * 81 + 5 = 248 for
        // types 28 and 30. Lines count as 0 and get 5.
        r.left += Trunc(-4 * z);
        r.top += Trunc(-20 * z);
        r.right += Trunc(z * (n * k + 5));
        if (IsOnline())
            r.right += Trunc(20 * z);
        r.bottom += Trunc(30 * z);
    }
    // One logical unit more on each side; below zoom 1 this truncates to 0.
    const int grow = Trunc(z);
    return {r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
}

void DiagramEditor::InvalidateObject(const CQvObj& obj) { InvalidateDevice(InvalidRect(obj)); }

void DiagramEditor::UpdateAllViews(int hint, const std::vector<CQvObj*>* list)
{
    // One view per document in this program.
    OnUpdate(hint, list);
}

void DiagramEditor::OnUpdate(int hint, const std::vector<CQvObj*>* list)
{
    switch (hint) {
    case kHintAll:
        InvalidateAll(false);
        break;
    case kHintList: {
        // No list means the current selection. Select and DeleteSelection rely on this to repaint
        // the marked objects before the selection is emptied.
        const auto objects = list ? *list : m_selection;
        for (CQvObj* obj : objects)
            InvalidateObject(*obj);
        break;
    }
    case kHintRemoved:
        // The loop erases from m_selection, so m_selection itself cannot be the list being walked.
        if (list && list != &m_selection)
            for (CQvObj* obj : *list) {
                // Comes before the removal, because the area is larger while the object still
                // counts as selected.
                InvalidateObject(*obj);
                RemoveFromSelection(obj);
            }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Pages shown.

void DiagramEditor::InitialUpdate()
{
    m_currentPage = m_doc.m_currentPage;
    m_currentPageTitle = m_doc.m_currentPageText;
    m_pageEntries = m_doc.m_pageTitles;
    // The entry is looked up by number and title together. If nothing is found, the paper size
    // keeps its earlier value.
    if (const auto i = FindEntry(m_pageEntries, m_currentPage, m_currentPageTitle)) {
        if (m_doc.m_loadedFromFile) {
            // The flag is used up here: the stored size is taken once after loading, and an update
            // with the flag at 0 takes the minimum size.
            m_doc.m_loadedFromFile = 0;
            m_pageWidth = m_doc.m_pageWidths[static_cast<std::size_t>(*i)];
            m_pageHeight = m_doc.m_pageHeights[static_cast<std::size_t>(*i)];
        } else {
            m_pageWidth = kMinPageWidth;
            m_pageHeight = kMinPageHeight;
        }
    }
    m_blockCount = m_doc.m_blockCount;
    m_lineCount = m_doc.m_lineCount;
    // Blocks of these types keep a pointer to the editor; it is set before the first repaint is
    // requested.
    for (const auto& obj : m_doc.Objects())
        if (obj->m_typeCode == 32 || obj->m_typeCode == 34 || obj->m_typeCode == 96)
            obj->m_view = this;
    ExtentChanged();
    InvalidateAll(true);
    ShowPageInList();
}

void DiagramEditor::ShowPageInList()
{
    if (PageListOpen())
        PageListSelect();
}

std::optional<int> DiagramEditor::CurrentEntry() const
{
    // Searches the view's own copy of the page list, not the document's. Callers must handle an
    // empty result.
    return FindEntry(m_pageEntries, m_currentPage, m_currentPageTitle);
}

void DiagramEditor::SwitchPage(int page, const std::string& title)
{
    // Comes first so that nothing on the page being left stays selected.
    Select(nullptr, false);
    m_currentPage = page;
    m_currentPageTitle = title;
    // Here the number alone decides, not the title. An unknown page keeps the previous paper size.
    if (const auto i = FindPage(m_doc.m_pageTitles, page)) {
        m_pageWidth = m_doc.m_pageWidths[static_cast<std::size_t>(*i)];
        m_pageHeight = m_doc.m_pageHeights[static_cast<std::size_t>(*i)];
        ExtentChanged();
    }
    // The document follows the page shown; BringIntoView leaves these two fields alone.
    m_doc.m_currentPage = page;
    m_doc.m_currentPageText = title;
    InvalidateAll(true);
    ShowPageInList();
}

void DiagramEditor::OnPageChosen(int page, const std::string& title)
{
    if (page == m_currentPage && title == m_currentPageTitle)
        return;
    // Taken before SwitchPage overwrites m_currentPage, since FollowDebugPages needs both pages.
    const int before = m_currentPage;
    SwitchPage(page, title);
    // The same number under another title changes what is shown, but neither marks the document as
    // changed nor moves the debug pages.
    if (page == before)
        return;
    // The page shown is stored in the diagram file.
    m_doc.SetChanged(1);
    FollowDebugPages(before, page);
}

// Shows the page and selects the block like a jump, but does not write the document's current page
// or its changed flag. The block is selected last because the first Select empties the selection.
void DiagramEditor::BringIntoView(CQvObj& block, int page, const std::string& title)
{
    Select(nullptr, false);
    m_currentPage = page;
    m_currentPageTitle = title;
    if (const auto i = FindPage(m_doc.m_pageTitles, page)) {
        m_pageWidth = m_doc.m_pageWidths[static_cast<std::size_t>(*i)];
        m_pageHeight = m_doc.m_pageHeights[static_cast<std::size_t>(*i)];
        ExtentChanged();
    }
    Select(&block, false);
    InvalidateAll(true);
    ShowPageInList();
}

void DiagramEditor::SetPaperSize(int width, int height)
{
    if (const auto i = CurrentEntry()) {
        // The document keeps paper sizes in 16 bits, so both values must fit in a signed 16-bit
        // number to come back unchanged.
        m_doc.m_pageWidths[static_cast<std::size_t>(*i)] = static_cast<std::int16_t>(width);
        m_doc.m_pageHeights[static_cast<std::size_t>(*i)] = static_cast<std::int16_t>(height);
    }
    m_pageWidth = width;
    m_pageHeight = height;
    m_doc.SetChanged(1);
    ExtentChanged();
    UpdateAllViews(kHintAll);
}

std::string DiagramEditor::SheetText() const
{
    const int total = CountPages(m_pageEntries, 100);
    const auto p = CurrentEntry();
    // The third entry has index 2 and reads slot 3. The number can be edited in OnPageProperties,
    // so it need not match the entry's position.
    const int sheet = m_sheetNumbers[static_cast<std::size_t>(p ? *p + 1 : 0)];
    char buf[64];
    std::snprintf(buf, sizeof buf, "共%d张  第%d张", total, sheet);
    return buf;
}

int DiagramEditor::ForEachPrintedPage(const std::function<void()>& drawPage)
{
    // drawPage takes no argument and finds the page through m_currentPage and its title. Each page
    // is therefore made current in turn, and the page on screen is put back at the end.
    const int savedPage = m_currentPage;
    const std::string savedTitle = m_currentPageTitle;
    int pages = 0;
    for (const auto& entry : m_pageEntries) {
        // Free slots may lie between used ones, so an empty entry is passed over and does not end
        // the loop.
        if (entry.empty())
            continue;
        m_currentPage = EntryPage(entry);
        m_currentPageTitle = EntryTitle(entry);
        drawPage();
        ++pages;
    }
    m_currentPage = savedPage;
    m_currentPageTitle = savedTitle;
    return pages;
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys.

bool DiagramEditor::MayEdit() const { return Rights() == 2 && !ReadOnly(); }

void DiagramEditor::OnLButtonDown(int flags, CPoint device)
{
    if (!MayEdit())
        return;
    // Mouse and key events go to the tool that belongs to the current shape; without such a tool
    // nothing more happens.
    if (CDiagramTool* tool = CDiagramTool::FindTool(g_currentShape))
        tool->OnLButtonDown(*this, flags, device);
}

void DiagramEditor::OnLButtonDblClk(int flags, CPoint device)
{
    if (!MayEdit())
        return;
    if (CDiagramTool* tool = CDiagramTool::FindTool(g_currentShape))
        tool->OnLButtonDblClk(*this, flags, device);
}

void DiagramEditor::OnLButtonUp(int flags, CPoint device)
{
    // A release is not stopped by ReadOnly, unlike a press. A tool still hears the end of a drag
    // if the diagram became read-only meanwhile.
    if (Rights() != 2)
        return;
    if (CDiagramTool* tool = CDiagramTool::FindTool(g_currentShape))
        tool->OnLButtonUp(*this, flags, device);
}

void DiagramEditor::OnMouseMove(int flags, CPoint device)
{
    if (!MayEdit())
        return;
    const CPoint local = DeviceToLogical(device);
    // The sign is turned so that the displayed y grows downward, as on the screen.
    ShowCoordinates({local.x, -local.y});
    if (CDiagramTool* tool = CDiagramTool::FindTool(g_currentShape))
        tool->OnMouseMove(*this, flags, device);
}

void DiagramEditor::OnRButtonDown(int flags, CPoint device)
{
    if (!MayEdit())
        return;
    if (CDiagramTool* tool = CDiagramTool::FindTool(g_currentShape))
        tool->OnRButtonDown(*this, flags, device);
}

bool DiagramEditor::OnRButtonUp(int flags, CPoint device)
{
    if (CDiagramTool* tool = CDiagramTool::FindTool(g_currentShape))
        tool->OnRButtonUp(*this, flags, device);
    // The hit test runs after the tool, so it sees what the tool may have changed. The result is
    // true over empty space and over objects without a line number, and false over a line.
    const CQvObj* obj = m_doc.ObjectAt(m_currentPage, DeviceToLogical(device));
    return !obj || obj->m_lineNumber == 0;
}

void DiagramEditor::OnKeyDown(int key, int flags)
{
    if (!MayEdit())
        return;
    // The tool still receives the Delete key afterwards, by which time the selection is empty.
    if (key == VK_DELETE)
        DeleteSelection();
    if (CDiagramTool* tool = CDiagramTool::FindTool(g_currentShape))
        tool->OnKeyDown(*this, key, flags);
}

void DiagramEditor::EditProperties(CQvObj& obj) { obj.EditProperties(this); }

// ---------------------------------------------------------------------------------------------
// Selection.

void DiagramEditor::Select(CQvObj* obj, bool add)
{
    if (!add) {
        // Must precede the clear: a null list stands for the selection, and the area of a selected
        // object includes its margins.
        OnUpdate(kHintList, nullptr);
        m_selection.clear();
    }
    if (obj && !IsSelected(obj)) {
        m_selection.push_back(obj);
        InvalidateObject(*obj);
    }
}

void DiagramEditor::Deselect(CQvObj* obj)
{
    if (!IsSelected(obj))
        return;
    // Requested while the object is still selected, so that the area covers its margins as well.
    InvalidateObject(*obj);
    std::erase(m_selection, obj);
}

// Requests no repaint, so the callers invalidate the object beforehand.
void DiagramEditor::RemoveFromSelection(CQvObj* obj) { std::erase(m_selection, obj); }

void DiagramEditor::SelectWithinRect(const DeviceRect& device, bool add)
{
    if (!add)
        Select(nullptr, false);
    const DeviceRect d = device.Normalized();
    // The corners are ordered in device units, so the flip leaves r.top with the greater y: at
    // zoom 1, device 10 to 50 becomes top -10 and bottom -50.
    const CPoint a = DeviceToLogical({d.left, d.top}), b = DeviceToLogical({d.right, d.bottom});
    const CRect r{a.x, a.y, b.x, b.y};
    for (const auto& obj : m_doc.Objects())
        if (obj->m_page == m_currentPage && obj->Intersects(r))
            Select(obj.get(), true);
    // A line caught alone stays selected, although the blocks at its ends are not.
    if (m_selection.size() < 2)
        return;
    // A rubber band never carries a line away from a block that stays behind.
    auto covered = [&](int sequence) {
        // rectCount holds a block's sequence number, and 0 marks a line end without a block, which
        // holds nothing back. A line from block 5 to block 8 is dropped if just one of them is
        // selected.
        return sequence == 0 || std::any_of(m_selection.begin(), m_selection.end(),
                                            [&](const CQvObj* s) { return s->rectCount == sequence; });
    };
    // A copy is walked because Deselect erases from m_selection.
    const auto selection = m_selection;
    for (CQvObj* obj : selection)
        if (obj->IsLine() && (!covered(obj->m_fromBlock) || !covered(obj->m_toBlock)))
            Deselect(obj);
}

bool DiagramEditor::CanSelectAll() const
{
    if (!MayEdit())
        return false;
    // False for an empty page and also when everything on the page is already selected.
    return std::any_of(m_doc.Objects().begin(), m_doc.Objects().end(),
                       [&](const auto& obj) { return obj->m_page == m_currentPage && !IsSelected(obj.get()); });
}

void DiagramEditor::SelectAll()
{
    if (ReadOnly())
        return;
    // No repaint is needed here: the page's objects are selected anew below, and Select
    // invalidates each of them.
    m_selection.clear();
    for (const auto& obj : m_doc.Objects())
        if (obj->m_page == m_currentPage)
            Select(obj.get(), true);
}

// ---------------------------------------------------------------------------------------------
// Deleting.

void DiagramEditor::DeleteLine(CQvObj* line)
{
    if (auto* l = dynamic_cast<CQvLine*>(line)) {
        // Junctions have no link to each other and are matched by equal coordinates. Where another
        // line has a junction at the same point as one of this line's, its mark is taken away.
        for (int i = 0; i < l->m_pointCount; ++i) {
            if (!l->IsJunction(i))
                continue;
            for (const auto& obj : m_doc.Objects()) {
                auto* other = dynamic_cast<CQvLine*>(obj.get());
                if (!other || other == l || other->m_pointCount == 0)
                    continue;
                for (int k = 0; k < other->m_pointCount; ++k)
                    if (other->IsJunction(k) && other->Point(k) == l->Point(i)) {
                        other->SetJunction(k, false);
                        other->Invalidate(this);
                        m_doc.SetChanged(1);
                    }
            }
        }
    }
    // Must come before RemoveObject, as Deselect still reads the line. An unselected line is not
    // repainted here; DeleteSelection repaints everything at its end.
    Deselect(line);
    m_lineCount -= 1;
    // The counters exist in the view and in the document and have to change together.
    m_doc.m_lineCount = m_lineCount;
    m_doc.RemoveObject(line);
}

void DiagramEditor::DeleteBlock(CQvObj* block)
{
    // Page output connectors: the inputs naming them lose their partner.
    if (block->m_typeCode == 32 || block->m_typeCode == 34) {
        // An output of type 32 is named by inputs of type 31, which hold its page and block number
        // at indexes 1 and 2. For type 34 these are inputs of type 33 and indexes 3 and 4.
        const int inputType = block->m_typeCode - 1;
        const int first = block->m_typeCode == 32 ? 1 : 3;
        for (const auto& obj : m_doc.Objects())
            if (obj->m_typeCode == inputType && obj->m_partnerRef[first] == block->m_page &&
                obj->m_partnerRef[first + 1] == block->m_blockNumber)
                obj->m_partnerRef[first] = obj->m_partnerRef[first + 1] = 0;
    }
    // Invalidated while still selected, for the larger area, and removed from the document last
    // because the steps before still need the block.
    InvalidateObject(*block);
    RemoveFromSelection(block);
    m_doc.RemoveObject(block);
    m_blockCount -= 1;
    m_doc.m_blockCount = m_blockCount;
}

// Deletes the selected objects and also the lines attached to selected blocks. The ends that
// remain are cleaned up: a surviving block loses the number of a deleted line from its inputs.
void DiagramEditor::DeleteSelection()
{
    if (m_selection.empty())
        return;
    // The objects go one by one; the list taken first keeps the others alive while they are visited.
    const auto selection = m_selection;
    std::vector<std::shared_ptr<CQvObj>> keep;
    for (CQvObj* obj : selection)
        for (const auto& p : m_doc.Objects())
            if (p.get() == obj)
                keep.push_back(p);
    // Asked for while the objects are all still in place and selected.
    OnUpdate(kHintList, nullptr);
    auto present = [&](const CQvObj* obj) {
        return std::any_of(m_doc.Objects().begin(), m_doc.Objects().end(),
                           [obj](const auto& p) { return p.get() == obj; });
    };
    // Line ends name blocks by sequence number, so the search passes over lines and compares
    // rectCount. Null when there is no such block.
    auto firstBlock = [&](int sequence) -> CQvObj* {
        for (const auto& p : m_doc.Objects())
            if (!p->IsLine() && p->rectCount == sequence)
                return p.get();
        return nullptr;
    };
    auto firstLine = [&](int number) -> CQvObj* {
        for (const auto& p : m_doc.Objects())
            if (p->IsLine() && p->m_lineNumber == number)
                return p.get();
        return nullptr;
    };
    // Accepts null, so the result of firstBlock can be passed straight in. A line ends at one
    // input, so the search stops at the first slot with its number.
    auto clearInput = [](CQvObj* block, int lineNumber) {
        if (!block)
            return;
        for (int& slot : block->m_inputLines)
            if (slot == lineNumber) {
                slot = 0;
                break;
            }
    };
    for (CQvObj* x : selection) {
        if (!present(x))
            continue;
        if (x->IsLine()) {
            // The receiving block stores the line's number, so that entry is cleared before the
            // line goes. An end at 0 has no block to visit.
            if (x->m_toBlock != 0)
                clearInput(firstBlock(x->m_toBlock), x->m_lineNumber);
            DeleteLine(x);
            continue;
        }
        for (int i = 0; i < x->m_inputCount; ++i) {
            const int b = x->m_inputLines[static_cast<std::size_t>(i)];
            if (b == 0)
                continue;
            if (CQvObj* line = firstLine(b)) {
                // A line that is itself selected is merely unhooked here and deleted at its own
                // turn; with m_toBlock at 0 it then skips the search for this block.
                line->m_toBlock = 0;
                line->m_toPin = 0;
                if (!Contains(selection, line))
                    DeleteLine(line);
            }
        }
        std::vector<CQvObj*> leaving;
        for (const auto& p : m_doc.Objects())
            if (p->IsLine() && p->m_fromBlock == x->rectCount && !Contains(selection, p.get()))
                leaving.push_back(p.get());
        for (CQvObj* line : leaving) {
            clearInput(firstBlock(line->m_toBlock), line->m_lineNumber);
            DeleteLine(line);
        }
        DeleteBlock(x);
    }
    UpdateAllViews(kHintAll);
    m_selection.clear();
}

// ---------------------------------------------------------------------------------------------
// Clipboard.

Bytes DiagramEditor::CopySelection() const
{
    CArchive ar;
    // The count and then the objects is the layout that the list's Serialize reads back in Paste.
    // The objects keep the order in which they were selected.
    ar.WriteCount(static_cast<std::uint32_t>(m_selection.size()));
    for (const CQvObj* obj : m_selection)
        ar.WriteObject(obj);
    return ar.takeBuffer();
}

// Reads the list, gives each object new numbers in a first pass, then translates the connections
// and adds the objects in a second. Until the second pass the document holds none of the new
// objects, so a refusal only has to restore the two sequence counters.
PasteResult DiagramEditor::Paste(const Bytes* data)
{
    PasteResult result;
    OnUpdate(kHintList, nullptr);
    // Emptied at once, so the old selection is gone even if the paste fails.
    m_selection.clear();
    if (data) {
        // The whole list is read before anything joins the document: a damaged clipboard adds nothing.
        CTypedObList<CQvObj> list;
        try {
            CArchive ar(ByteView(data->data(), data->size()), &CDovoDoc::Classes(), kClipboardFormat);
            list.Serialize(ar);
            for (auto& obj : list.items()) {
                // An empty entry takes the same error path as a damaged archive, and the code
                // below may then rely on each pointer.
                if (!obj)
                    ar.Fail(ArchiveError::Kind::BadValue, "empty object in the list");
                // For example, a block of type 55 loses its first four own words, while a type
                // that is not listed stays as read. If the rewritten object cannot be made, the
                // original is used.
                if (const int words = BindingWords(obj->m_typeCode); words > 0 && !obj->IsLine())
                    if (auto fresh = WithoutBindings(*obj, words, CDovoDoc::Classes()))
                        obj = fresh;
            }
        } catch (const ArchiveError& e) {
            result.error = e.what();
            m_log.Show(Message{Format(kMsgClipboardDamaged, result.error), "Dovo", MessageKind::Error});
            m_doc.SetChanged(1);
            return result;
        }
        auto& objects = list.items();
        // Numbers: block numbers after the page's highest, sequence numbers from the document's
        // allocator, line numbers after the highest line number.
        int blockNumber = 0;
        int lineNumber = 0;
        for (const auto& obj : m_doc.Objects()) {
            // Block numbers start afresh on each page, whereas line numbers are compared across
            // the whole document.
            if (obj->m_page == m_currentPage && !obj->IsLine())
                blockNumber = std::max(blockNumber, obj->m_blockNumber);
            if (obj->rectCount == 0)
                lineNumber = std::max(lineNumber, obj->m_lineNumber);
        }
        std::map<int, int> newSequence; // old -> new
        std::map<int, int> newLine;
        // Kept because each allocation moves the document's counters, which must go back if a
        // later object finds no number.
        const int counterBefore = m_doc.m_blockCounter;
        const int highestBefore = m_doc.m_highestSequence;
        for (const auto& obj : objects) {
            if (!obj->IsLine()) {
                const auto seq = m_doc.AllocateSequenceNumber();
                // Tested before the increment, so kMaxStoredNumber itself can still be given out.
                if (!seq || blockNumber >= kMaxStoredNumber) {
                    m_doc.m_blockCounter = counterBefore;
                    m_doc.m_highestSequence = highestBefore;
                    m_log.Show(Message{kMsgNumberError, "Dovo", MessageKind::Warning});
                    return result;
                }
                // Recorded under the old number before rectCount is overwritten; the second pass
                // needs the pair.
                newSequence[obj->rectCount] = *seq;
                obj->rectCount = *seq;
                // If the page's highest block number is 7, the first pasted block gets 8 and the
                // next 9.
                obj->m_blockNumber = ++blockNumber;
            } else {
                if (lineNumber >= kMaxStoredNumber) {
                    m_doc.m_blockCounter = counterBefore;
                    m_doc.m_highestSequence = highestBefore;
                    m_log.Show(Message{kMsgNumberError, "Dovo", MessageKind::Warning});
                    return result;
                }
                newLine[obj->m_lineNumber] = ++lineNumber;
                obj->m_lineNumber = lineNumber;
                for (int k = 0; k < obj->m_pointCount; ++k) {
                    // Moves the points 20 units right and down, matching the shift of m_rect in
                    // the second pass, so that the copy does not cover the original.
                    obj->m_points[static_cast<std::size_t>(k)].x += 20;
                    obj->m_points[static_cast<std::size_t>(k)].y -= 20;
                }
            }
        }
        // Needs a pass of its own: a line may stand before the blocks it joins, so all new numbers
        // must be known before any connection is translated.
        for (const auto& obj : objects) {
            obj->m_page = m_currentPage;
            if (obj->m_typeCode == 32 || obj->m_typeCode == 34)
                obj->m_view = this;
            obj->SetOwnStation(m_doc.m_station);
            obj->m_rect.left += 20, obj->m_rect.right += 20;
            obj->m_rect.top -= 20, obj->m_rect.bottom -= 20;
            if (obj->IsLine()) {
                m_lineCount += 1;
                m_doc.m_lineCount = m_lineCount;
                const auto from = newSequence.find(obj->m_fromBlock);
                // An end whose block was not copied is detached together with its pin. If block 5
                // was copied as 12, a line from 5 now starts at 12; a line from an uncopied block
                // 9 gets 0.
                if (from == newSequence.end() || obj->m_fromBlock == 0)
                    obj->m_fromBlock = obj->m_fromPin = 0;
                else
                    obj->m_fromBlock = from->second;
                const auto to = newSequence.find(obj->m_toBlock);
                if (to == newSequence.end() || obj->m_toBlock == 0)
                    obj->m_toBlock = obj->m_toPin = 0;
                else
                    obj->m_toBlock = to->second;
            } else {
                m_blockCount += 1;
                m_doc.m_blockCount = m_blockCount;
                for (int i = 0; i < obj->m_inputCount; ++i) {
                    int& slot = obj->m_inputLines[static_cast<std::size_t>(i)];
                    const auto it = newLine.find(slot);
                    if (slot != 0 && it != newLine.end()) {
                        slot = it->second;
                    } else {
                        slot = 0;
                        obj->m_inputSourcePins[static_cast<std::size_t>(i)] = 0;
                    }
                }
            }
            m_doc.AddObject(obj);
            // The selection takes a plain pointer, which stays valid through the document's share
            // in the object once the local list is gone.
            m_selection.push_back(obj.get());
            ++result.pasted;
        }
    }
    m_doc.SetChanged(1);
    OnUpdate(kHintList, &m_selection);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Pages.

std::optional<DiagramEditor::NewPageInput> DiagramEditor::RunNewPageDialog(int, int) { return std::nullopt; }
// An empty answer means cancel: OnPageProperties returns before it has changed anything.
std::optional<PageProperties> DiagramEditor::RunPagePropertiesDialog(const PageProperties&) { return std::nullopt; }
// Asked when more than one connector is selected; an empty answer ends the jump with the page
// unchanged.
std::optional<PageBlock> DiagramEditor::ChooseJumpSource(const std::vector<PageBlock>&) { return std::nullopt; }
// Asked when several inputs name the same output.
std::optional<PageBlock> DiagramEditor::ChooseJumpTarget(const std::vector<PageBlock>&) { return std::nullopt; }

void DiagramEditor::OnNewPage()
{
    if (CountPages(m_pageEntries, kPageSlots) >= kPageSlots) {
        m_log.Show(Message{kMsgPageListFull, "页号错误", MessageKind::Warning});
        return;
    }
    // The dialog is offered the number after the highest in use and a period of 1.
    const auto input = RunNewPageDialog(HighestPage(m_pageEntries) + 1, 1);
    if (!input)
        return;
    // The document's list is the view's; the new entry takes the first free position.
    m_doc.m_pageTitles = m_pageEntries;
    // The current page changes only after this has succeeded, so a refused page leaves the view
    // where it was.
    if (!AddPage(m_doc, input->page, input->title, input->period)) {
        m_log.Show(Message{kMsgPageListFull, "页号错误", MessageKind::Warning});
        return;
    }
    m_currentPage = input->page;
    m_currentPageTitle = input->title;
    // Copied back because AddPage has put the new entry into the document's list.
    m_pageEntries = m_doc.m_pageTitles;
    InvalidateAll(true);
    if (PageListOpen())
        PageListAdded(input->page, input->title);
}

void DiagramEditor::OnDeletePage()
{
    // The last page cannot be deleted, so there is still an entry to show afterwards.
    if (CountPages(m_pageEntries, kPageSlots) == 1) {
        m_log.Show(Message{kMsgOnlyOnePage, kCapOnlyOnePage, MessageKind::Warning});
        return;
    }
    if (m_log.Ask(Message{kAskDeletePage, kCapDeletePage, MessageKind::Question}, Buttons::YesNo) != Answer::Yes)
        return;
    // The selection is made the whole page so that DeleteSelection does the work, including
    // clearing inputs elsewhere that name this page's output connectors.
    m_selection.clear();
    for (const auto& obj : m_doc.Objects())
        if (obj->m_page == m_currentPage)
            m_selection.push_back(obj.get());
    DeleteSelection();
    const auto i = CurrentEntry();
    m_doc.m_pageTitles = m_pageEntries;
    // Gives the index of the entry to show next. If the current page has no entry, nothing is
    // removed and entry 0 is shown.
    const int next = i ? RemovePageEntry(m_doc, *i) : 0;
    m_pageEntries = m_doc.m_pageTitles;
    const std::string& entry = m_pageEntries[static_cast<std::size_t>(next)];
    m_currentPage = EntryPage(entry);
    m_currentPageTitle = EntryTitle(entry);
    InvalidateAll(true);
    if (PageListOpen())
        PageListRefresh();
    m_doc.m_currentPage = m_currentPage;
    m_doc.m_currentPageText = m_currentPageTitle;
    m_doc.SetChanged(1);
}

void DiagramEditor::OnPageProperties()
{
    const auto i = FindPage(m_pageEntries, m_currentPage);
    const std::size_t at = i ? static_cast<std::size_t>(*i) : 0;
    PageProperties shown;
    shown.title = m_currentPageTitle;
    shown.period = i ? m_doc.m_pagePeriods[at] : 1;
    shown.sheet = m_sheetNumbers[at + 1];
    // The indexes 0 to 3 must agree with those of the SetTitleBlockText calls below.
    shown.designUnit = m_doc.TitleBlockText(m_currentPage, 0);
    shown.designer = m_doc.TitleBlockText(m_currentPage, 1);
    shown.checker = m_doc.TitleBlockText(m_currentPage, 2);
    shown.userUnit = m_doc.TitleBlockText(m_currentPage, 3);
    const auto result = RunPagePropertiesDialog(shown);
    if (!result)
        return;
    m_sheetNumbers[at + 1] = result->sheet;
    // The entry is still stored under the old title, and FindEntry needs it to replace that entry
    // after m_currentPageTitle has changed.
    const std::string oldTitle = m_currentPageTitle;
    m_currentPageTitle = result->title;
    m_doc.SetTitleBlockText(m_currentPage, 0, result->designUnit);
    m_doc.SetTitleBlockText(m_currentPage, 1, result->designer);
    m_doc.SetTitleBlockText(m_currentPage, 2, result->checker);
    m_doc.SetTitleBlockText(m_currentPage, 3, result->userUnit);
    if (const auto e = FindEntry(m_pageEntries, m_currentPage, oldTitle))
        m_pageEntries[static_cast<std::size_t>(*e)] = FormatPageEntry(m_currentPage, m_currentPageTitle);
    if (PageListOpen())
        PageListRefresh();
    m_doc.m_currentPage = m_currentPage;
    m_doc.m_currentPageText = m_currentPageTitle;
    m_doc.m_pageTitles = m_pageEntries;
    // A changed period is passed to every block of the page; lines are left out by their line
    // number. If it is unchanged, no block is touched, so periods that differ from the page's
    // stay.
    if (i && result->period != m_doc.m_pagePeriods[at]) {
        for (const auto& obj : m_doc.Objects())
            if (obj->m_lineNumber == 0 && obj->m_page == m_currentPage)
                obj->m_period = result->period;
        m_doc.m_pagePeriods[at] = result->period;
    }
    m_doc.SetChanged(1);
    InvalidateAll(true);
}

// ---------------------------------------------------------------------------------------------
// Jump to reference.

bool DiagramEditor::CanJump() const
{
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [](const CQvObj* obj) { return !obj->IsLine() && FindJumpConnector(obj->m_typeCode); });
}

// Shows the page and selects the block there. Writing the page to the document is left to
// OnJumpToReference.
void DiagramEditor::JumpTo(int page, int block)
{
    Select(nullptr, false);
    m_currentPage = page;
    if (const auto e = FindPage(m_doc.m_pageTitles, page))
        m_currentPageTitle = EntryTitle(m_doc.m_pageTitles[static_cast<std::size_t>(*e)]);
    // If the block is not found, the page is still shown, with nothing selected.
    if (CQvObj* target = FindPageBlock(m_doc, page, block))
        Select(target, false);
    InvalidateAll(true);
    ShowPageInList();
}

void DiagramEditor::OnJumpToReference()
{
    std::vector<CQvObj*> connectors;
    for (CQvObj* obj : m_selection)
        if (!obj->IsLine() && FindJumpConnector(obj->m_typeCode))
            connectors.push_back(obj);
    if (connectors.empty())
        return;
    // Remembered because JumpTo overwrites m_currentPage, and the end of the method needs to know
    // whether the page changed.
    const int before = m_currentPage;
    CQvObj* source = connectors.front();
    const bool chosen = connectors.size() > 1;
    if (chosen) {
        std::vector<PageBlock> candidates;
        for (const CQvObj* c : connectors)
            candidates.push_back({c->m_page, c->m_blockNumber});
        const auto pick = ChooseJumpSource(candidates);
        if (!pick)
            return;
        source = nullptr;
        // The dialog answers with page and block number, so the connector is found again by these;
        // an answer that matches none ends the jump.
        for (CQvObj* c : connectors)
            if (c->m_page == pick->page && c->m_blockNumber == pick->block) {
                source = c;
                break;
            }
        if (!source)
            return;
    }
    const JumpConnector* kind = FindJumpConnector(source->m_typeCode);
    // The wording depends on whether the connector was picked in the dialog or was the only one
    // selected.
    const char* unlinked = chosen ? kind->unlinkedChosen : kind->unlinked;
    if (kind->input) {
        const ConnectorRef partner = NamedPartner(*source);
        // Two zeros mean that the input names no output, the state in which DeleteBlock leaves it.
        if (partner.page == 0 && partner.block == 0) {
            m_log.Show(Message{unlinked, "Dovo", MessageKind::Warning});
            return;
        }
        JumpTo(partner.page, partner.block);
    } else {
        // An output is not asked for its partners; the document is searched for the inputs that
        // name it, and there may be none, one or several.
        const auto inputs = InputsNaming(m_doc, *source);
        if (inputs.empty()) {
            m_log.Show(Message{unlinked, "Dovo", MessageKind::Warning});
            return;
        }
        if (inputs.size() == 1) {
            JumpTo(inputs[0].page, inputs[0].block);
        } else {
            std::vector<PageBlock> candidates;
            for (const auto& r : inputs)
                candidates.push_back({r.page, r.block});
            const auto pick = ChooseJumpTarget(candidates);
            if (!pick)
                return;
            JumpTo(pick->page, pick->block);
        }
    }
    // FollowDebugPages is called only if the page changed. If it returns false, the new page stays
    // on screen, but the lines below neither store it in the document nor mark a change.
    if (m_currentPage != before && !FollowDebugPages(before, m_currentPage))
        return;
    m_doc.m_currentPage = m_currentPage;
    m_doc.m_currentPageText = m_currentPageTitle;
    m_doc.SetChanged(1);
}

} // namespace dcs::diagram
