// The document of the history configuration editor Parvek: a private copy of the station
// database, the history definitions of "\Project\History\Parvek.def" held under the lock file
// "\Project\Parvek.rd", the checks every editing command uses (point lookup, duplicate check,
// recall group numbers) and the record search. Questions and messages go through a prompter.
//
// Lock file: four bytes, an int32: 1 while an editor holds the definitions for writing, 0 after
// it let them go. It is written when the definitions are taken and when the window really closes
// (after a successful save, or when the changes are given up), never before the save question.
#pragma once

#include "history/defs/history_definitions.h"
#include "history/editor/parvek_prompter.h"
#include "history/editor/station_address.h"
#include "history/editor/station_points.h"
#include "pointdb/point_database.h"

#include <filesystem>
#include <memory>
#include <string>

namespace dcs::history {

// Record kind codes: which list a command works on.
enum class RecordKind : int { Normal = 1, Hour = 2, Day = 3, RecallGroups = 4, Soe = 5, RecallItems = 6 };
constexpr int codeOf(RecordKind k) { return static_cast<int>(k); }

// What the document needs of the application: the working folder and the user's rights
// (0 refused, 1 read-only, 2 and above editing).
struct ParvekApp {
    std::filesystem::path m_strWorkDir;
    int m_nUserRight = 2;
};

// The remembered choice of the point browse dialog, for the whole run.
struct PointBrowseMemory {
    std::int32_t station = 0;
    std::int32_t kind = 0;
    std::string name;
};

// Where a search found the text: the list to show (m_nCurType) and, for recall groups and
// their items, the group. For a trigger hit the view selects the group's row and opens its
// properties.
struct SearchHit {
    bool found = false;
    RecordKind kind = RecordKind::Normal;
    std::int32_t group = 0;
    bool openGroup = false;
};

// True when a record of the list is named `name` (exact comparison).
template <class List>
bool ListHasName(const List& list, const std::string& name)
{
    for (const auto& r : list)
        if (r && r->m_strName == name)
            return true;
    return false;
}

class CParvekDoc {
public:
    static constexpr const char* kDefaultAddress = "192.168.1.100";
    static constexpr std::size_t kMaxSOENames = 1000;

    CParvekDoc(ParvekApp& app, ParvekPrompter& prompter);

    // Opening, in order: the lock, the station database, the definitions. False ends the program.
    bool OnNewDocument();
    // Writes Parvek.def (whole or not at all). False when it was not written.
    bool SaveHistoryDefinition();
    // Save is offered to users with editing rights.
    bool OnUpdateFileSave() const { return m_app.m_nUserRight > 1; }
    bool CanEdit() const { return m_app.m_nUserRight > 1; }
    void SetDirty(int modified) { m_nModified = modified; }
    // The closing steps when the window is asked to close; true when it may close.
    bool CanCloseFrame();
    // A stop without questions (a logout, a shutdown): the changes are given up and the lock is let
    // go, unless the definitions were opened read-only.
    void ReleaseWithoutSaving();

    // Insertions in point kind order (group number order for groups). Refused (false) without
    // editing rights.
    bool AddNormal(std::shared_ptr<CNomalStyle> record);
    bool AddHour(std::shared_ptr<CHourStyle> record);
    bool AddDay(std::shared_ptr<CDayStyle> record);
    bool AddMemGroup(std::shared_ptr<CMemStyle> group);
    // Appends an item to the group numbered `group`; false when there is no such group.
    bool AddMemItem(std::int32_t group, std::shared_ptr<CMemGroup> item);
    // Appends an SOE name; the 1001st is refused with a message.
    bool AddSOEName(const std::string& name);
    void RemoveNormal(const CNomalStyle* record);
    void RemoveHour(const CHourStyle* record);
    void RemoveDay(const CDayStyle* record);
    void RemoveMemGroup(const CMemStyle* group);
    // Removes the first SOE name equal to `name`.
    void RemoveSOEName(const std::string& name);

    // True, after telling the user, when the name is already in the list of the record kind
    // (6: the items of the group m_nCurGroup).
    bool IsPointRecorded(int recordKind, const std::string& name);
    StationPointLookup LookupPoint(const std::string& name) const { return LookupStationPoint(m_db, name); }
    std::int32_t GetMaxGroupNumber() const;
    // True, after telling the user, when a group other than `own` has the number.
    bool IsGroupNumberUsed(std::int32_t number, std::int32_t own);

    // The address dialog's fields and their taking back (which marks the document modified).
    StationAddressFields HisStationAddressFields() const { return SplitStationAddress(m_defs.m_strHisStationIP); }
    void SetHisStationAddress(const StationAddressFields& fields);

    // A new search for `text` (the search dialog's OK), and search-next (F3).
    SearchHit OnSearchRecord(const std::string& text);
    SearchHit OnSearchNext();
    bool OnUpdateSearchNext() const { return !m_strSearch.empty(); }

    HistoryDefinitions& Definitions() { return m_defs; }
    const HistoryDefinitions& Definitions() const { return m_defs; }
    const PointDatabase& StationDatabase() const { return m_db; }
    PointDatabase& StationDatabase() { return m_db; }
    PointBrowseMemory& BrowseMemory() { return m_browseMemory; }
    ParvekApp& App() { return m_app; }
    ParvekPrompter& Prompter() { return m_prompter; }
    std::filesystem::path LockFilePath() const;
    std::filesystem::path DefinitionsPath() const;
    std::filesystem::path StationDatabasePath() const;

    int m_nModified = 0;
    int m_nCurType = codeOf(RecordKind::Normal);
    std::int32_t m_nCurGroup = 1;
    std::string m_strSearch;
    int m_nSearchStage = 0;
    std::int32_t m_nSearchGroup = 0;
    bool m_bSearchNext = false;
    bool m_bSearchFound = false;
    bool m_bReadOnly = false;

private:
    bool TakeLock();
    // Writes the value into the lock file; false when it cannot be written.
    bool WriteLock(std::int32_t value) const;
    // Inserts in key order and counts the record; refused without editing rights.
    template <class List, class T, class Key>
    bool AddOrdered(List& list, std::int32_t& count, std::shared_ptr<T> record, Key key);
    // Removes the object if the list holds it (and counts it off); marks the change either way.
    template <class List, class T>
    void RemoveObject(List& list, std::int32_t& count, const T* record);
    SearchHit RunSearch();
    SearchHit SearchOnce();
    void Tell(std::string text, std::string caption, MessageKind icon, bool beep = true);

    ParvekApp& m_app;
    ParvekPrompter& m_prompter;
    PointDatabase m_db;
    HistoryDefinitions m_defs;
    PointBrowseMemory m_browseMemory;
};

} // namespace dcs::history
