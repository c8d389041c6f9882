// CDovoDoc: the function-block diagram of one process station with its page table, read from
// and written to the diagram file "\Project\Fbd\dovo_%d.fbd".
#pragma once

#include "diagram/model/qv_obj.h"
#include "platform/archive/archive.h"
#include "platform/draw/geometry.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

class IDiagramView;

constexpr int kPageSlots = 500;        // page-list positions
constexpr int kTitleSlots = 501;       // title-block slots by page number 0..500
constexpr int kOldPageSlots = 200;     // positions in files before the current version
constexpr std::int32_t kFileVersion = 20050816;
constexpr std::int32_t kPageTableVersion = 20050607;
constexpr std::int32_t kFirstPageTableVersion = 20050106; // values above it are versions
constexpr int kMinPageWidth = 1024;
constexpr int kMinPageHeight = 768;

// What the editor shows (caption "Dovo", warning icon) when no number can be given to a new block or
// line, and when the block counter lags behind the blocks of the diagram.
inline constexpr const char* kMsgNumberError = "模块号出现错误，请不要保存修改，退出后重新进入.";

class CDovoDoc {
public:
    CDovoDoc();
    // Objects point back to their document: a document is neither copied nor moved.
    CDovoDoc(const CDovoDoc&) = delete;
    CDovoDoc& operator=(const CDovoDoc&) = delete;

    // The file format, current version when storing, every known version when loading.
    // Loading replaces the document only when the whole file was read; on an ArchiveError the
    // document is left as it was. The file keeps the lines of 20 inputs per block: inputs beyond
    // them take their line numbers back from the lines that end there.
    void Serialize(CArchive& ar);

    // Diagram file of the current station below the program folder.
    std::filesystem::path DiagramPath() const;
    std::filesystem::path DiagramPath(int station) const;
    // Reads the station's diagram file (or the given one) and converts old connector kinds.
    // Throws FileError or ArchiveError; the document keeps its contents then.
    void Open();
    void OpenFile(const std::filesystem::path& path);
    // The same from the bytes of a diagram file; `name` names the source in errors.
    void OpenBytes(ByteView data, const std::string& name);
    // Writes the current version through a temporary file; clears m_changed.
    void Save();
    void SaveFile(const std::filesystem::path& path);
    // Writes the diagram as the diagram of another station; the document keeps its own station
    // and its changed flag.
    void SaveForOtherStation(int station);
    void SaveForOtherStation(int station, const std::filesystem::path& path);
    // The bytes of the current version.
    Bytes StoreBytes();

    void DeleteContents();
    // A block added while the station is debugged (its `m_debugOn` entry set) starts with its
    // outputs not current.
    void AddObject(std::shared_ptr<CQvObj> obj);
    void RemoveObject(const CQvObj* obj);
    void SetChanged(int value) { m_changed = value; }
    // The last object on `page` that intersects the unit square at the point; null when none.
    CQvObj* ObjectAt(int page, CPoint point) const;
    CQvObj* ObjectAt(const IDiagramView& view, CPoint point) const;

    // The one source of computation sequence numbers for new blocks (block tool, paste, builder):
    // one above the block counter, the highest number recorded and the highest number in use,
    // taken into the counter. Nothing, and the counter unchanged, when that number would not fit
    // the diagram file (above kMaxStoredNumber); the caller then shows kMsgNumberError.
    std::optional<int> AllocateSequenceNumber();
    // One above the highest line number in use; nothing when that would not fit the file.
    std::optional<int> NextLineNumber() const;
    // One above the highest block number on the page; nothing when that would not fit the file.
    std::optional<int> NextBlockNumber(int page) const;
    int HighestSequenceInUse() const;

    const std::vector<std::shared_ptr<CQvObj>>& Objects() const { return m_objects.items(); }
    std::vector<std::shared_ptr<CQvObj>>& Objects() { return m_objects.items(); }

    // Draws every object of the view's current page in list order, with the tracker of each
    // selected object unless printing.
    void Draw(DrawContext& dc, const IDiagramView& view) const;

    // Views showing this document, for repainting.
    void AddView(IDiagramView* view);
    void RemoveView(IDiagramView* view);
    void InvalidateInAllViews(const CQvObj& obj) const;

    // Title-block text k (0 design unit, 1 designer, 2 checker, 3 user unit) of a page; empty
    // for pages without a slot.
    const std::string& TitleBlockText(int page, int k) const;
    void SetTitleBlockText(int page, int k, std::string text);

    // Registry of the diagram classes: CQvObj, CQvRect, CQvLine and the block classes added at
    // start-up (RegisterBlockClasses adds every block family).
    static const ClassRegistry& Classes();
    // The registry the document loads with (default: Classes()). A program that links further
    // block families registers them in its own registry and sets it here; the registry must
    // outlive the document.
    void UseClasses(const ClassRegistry& registry) { m_classes = &registry; }

    // --- members ---------------------------------------------------------------------------
    std::int32_t m_fileVersion = -1;
    int m_changed = 0;
    int m_station = 1;
    int m_currentPage = 1;
    std::string m_currentPageText;
    std::vector<std::string> m_pageTitles;                      // kPageSlots
    std::vector<std::int32_t> m_pagePeriods;                    // kPageSlots
    std::vector<std::int16_t> m_pageWidths;                     // kPageSlots
    std::vector<std::int16_t> m_pageHeights;                    // kPageSlots
    int m_loadedFromFile = 0;
    std::array<std::vector<std::string>, 4> m_titleBlockTexts;  // 4 x kTitleSlots
    int m_highestSequence = 0;
    int m_blockCount = 0;
    int m_lineCount = 0;
    std::array<std::array<std::int32_t, 8>, 50> m_stationStatus{};
    int m_netAAvailable = 0;
    int m_netBAvailable = 0;
    std::array<std::int32_t, 50> m_debugOn{};
    CTypedObList<CQvObj> m_objects;
    CPoint m_pageSize{1700, 2200};
    int m_blockCounter = 0;

private:
    void ConvertAfterOpen();
    std::vector<IDiagramView*> m_views;
    const ClassRegistry* m_classes = &Classes();
};

} // namespace dcs::diagram
