// The history definitions file "\Project\History\Parvek.def": which points the history station
// records and how, and the history station's address.
//
// Layout (object archive, little-endian), with no header beyond the first field and no trailer:
//   int32 file marker (-1 as written; readers skip it whatever it holds)
//   CString m_strHisStationIP
//   int32 m_nNormalCount, m_nHourCount, m_nDayCount, m_nMemCount
//   object lists m_NormalList, m_HourList, m_DayList, m_MemList (each recall group followed by its
//     nested item list; one class and object numbering runs through the whole file)
//   int32 SOE name count, then that many CStrings
#pragma once

#include "history/defs/record_styles.h"
#include "platform/archive/archive.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dcs::history {

struct HistoryDefinitions {
    static constexpr std::int32_t kFileMarker = -1;

    std::string m_strHisStationIP; // four decimal numbers joined by points
    // The stored counts. Writing stores the list lengths; reading keeps what the file says.
    std::int32_t m_nNormalCount = 0;
    std::int32_t m_nHourCount = 0;
    std::int32_t m_nDayCount = 0;
    std::int32_t m_nMemCount = 0;
    CNomalStyleList m_NormalList;
    CHourStyleList m_HourList;
    CDayStyleList m_DayList;
    CMemStyleList m_MemList;
    // The SOE trigger point names in the order they were added. The file's count is only bounded
    // by its bytes; the editor sets its own bound.
    std::vector<std::string> m_strSOEName;

    // Stores or loads fields 1 to 12. Loading checks every count against the bytes left.
    void Serialize(CArchive& ar);

    // The first recall group with this number, or null.
    CMemStyle* findGroup(std::int32_t group) const;
};

// "\Project\History\Parvek.def" below the program folder (existing folders found without regard to
// case).
std::filesystem::path historyDefinitionsPath(const std::filesystem::path& programFolder);

struct HistoryDefinitionsLoad {
    enum class Status {
        Loaded,
        NotFound,   // no such file: no error for the editor, which starts empty
        Unreadable, // it exists but cannot be read
        Damaged,    // unknown class, other schema, short data, a count beyond the file: see `error`
    };
    Status status = Status::NotFound;
    std::filesystem::path file;
    std::string message;               // empty when loaded; names the file (and the offset)
    std::optional<ArchiveError> error; // Damaged: kind, file name and byte offset
    std::size_t trailingBytes = 0;     // bytes behind the SOE names, which nothing reads
    HistoryDefinitions definitions;    // what was read; empty unless loaded

    bool ok() const { return status == Status::Loaded; }
};

// Reads a definitions file into a new object, so that a caller's definitions stay as they are
// until it takes the result.
HistoryDefinitionsLoad ReadHistoryDefinitions(const std::filesystem::path& file);
// The same from bytes in memory; `fileName` names the source in errors.
HistoryDefinitionsLoad readHistoryDefinitionsFromBytes(ByteView data, const std::string& fileName);

// The file's bytes for the definitions. Throws ArchiveError for a group with more than eight
// trigger conditions.
Bytes storeHistoryDefinitions(const HistoryDefinitions& defs);
// Replaces the file whole (a temporary beside it, synced, renamed over it, the folder synced),
// creating its folder when missing; a save that fails leaves the old file as it was. Throws
// FileError (or ArchiveError, see above).
void WriteHistoryDefinitions(const HistoryDefinitions& defs, const std::filesystem::path& file);

} // namespace dcs::history
