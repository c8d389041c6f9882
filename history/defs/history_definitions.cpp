// Reading and writing the history definitions file.
#include "history/defs/history_definitions.h"

#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <system_error>

namespace dcs::history {

// One routine serves both directions, so the order of fields cannot drift apart between reading
// and writing. A load that fails partway throws with the earlier fields already replaced;
// readHistoryDefinitionsFromBytes deals with that by resetting its definitions.
void HistoryDefinitions::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt(kFileMarker);
        ar.WriteString(m_strHisStationIP);
        // The lengths come from the lists, not from m_nNormalCount and its siblings, which storing
        // neither reads nor updates.
        ar.WriteInt(static_cast<std::int32_t>(m_NormalList.GetCount()));
        ar.WriteInt(static_cast<std::int32_t>(m_HourList.GetCount()));
        ar.WriteInt(static_cast<std::int32_t>(m_DayList.GetCount()));
        ar.WriteInt(static_cast<std::int32_t>(m_MemList.GetCount()));
    } else {
        ar.ReadInt(); // the file marker, whatever it holds
        m_strHisStationIP = ar.ReadString();
        ar.ExchangeAll(m_nNormalCount, m_nHourCount, m_nDayCount, m_nMemCount);
    }
    // The lists carry their own counts, so the four numbers above do not steer the loading. The
    // order is part of the format: class and object indexes are given out as the lists pass
    // through this one archive.
    m_NormalList.Serialize(ar);
    m_HourList.Serialize(ar);
    m_DayList.Serialize(ar);
    m_MemList.Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt(static_cast<std::int32_t>(m_strSOEName.size()));
        for (const auto& name : m_strSOEName)
            ar.WriteString(name);
        return;
    }
    // Taken before the read, so that a negative count is reported at its own position and not
    // behind it.
    const std::size_t countAt = ar.offset();
    const std::int32_t count = ar.ReadInt();
    // Must come before the casts to unsigned below, where -1 would turn into a huge count.
    if (count < 0)
        ar.FailAt(ArchiveError::Kind::BadCount, "SOE name count " + std::to_string(count), countAt);
    // Every name takes at least its one-byte length.
    ar.CheckCount(static_cast<std::uint64_t>(count), 1);
    // Clearing makes a load replace earlier names. Reserving waits until the count has passed its
    // check, so a count of 1000000 in a short file is refused before memory is requested for it.
    m_strSOEName.clear();
    m_strSOEName.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        m_strSOEName.push_back(ar.ReadString());
}

CMemStyle* HistoryDefinitions::findGroup(std::int32_t group) const
{
    // Null entries are skipped. The pointer handed out is borrowed from the list entry that holds
    // the group.
    for (const auto& g : m_MemList)
        if (g && g->m_nGroup == group)
            return g.get();
    return nullptr;
}

std::filesystem::path historyDefinitionsPath(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, "\\Project\\History\\Parvek.def");
}

HistoryDefinitionsLoad readHistoryDefinitionsFromBytes(ByteView data, const std::string& fileName)
{
    HistoryDefinitionsLoad result;
    result.file = fileName;
    CArchive ar(data, &historyClassRegistry(), fileName);
    try {
        result.definitions.Serialize(ar);
    } catch (const ArchiveError& e) {
        result.status = HistoryDefinitionsLoad::Status::Damaged;
        result.message = e.what();
        result.error = e;
        // Serialize may have filled the address and some lists before it threw; the reset keeps
        // that partial content from the caller.
        result.definitions = HistoryDefinitions{};
        return result;
    }
    result.status = HistoryDefinitionsLoad::Status::Loaded;
    // Bytes left over do not make the load fail; their number is only reported.
    result.trailingBytes = ar.remaining();
    return result;
}

HistoryDefinitionsLoad ReadHistoryDefinitions(const std::filesystem::path& file)
{
    std::error_code ec;
    // NotFound is the default status and is kept only when the check itself worked. If it failed
    // with an error code, the read below is tried, and its FileError gives Unreadable.
    if (!std::filesystem::exists(file, ec) && !ec) {
        HistoryDefinitionsLoad result;
        result.file = file;
        result.message = file.string() + ": no such file";
        return result;
    }
    Bytes bytes;
    try {
        bytes = readFile(file);
    } catch (const FileError& e) {
        HistoryDefinitionsLoad result;
        result.file = file;
        result.status = HistoryDefinitionsLoad::Status::Unreadable;
        result.message = e.what();
        return result;
    }
    HistoryDefinitionsLoad result = readHistoryDefinitionsFromBytes(bytes, file.string());
    result.file = file;
    return result;
}

Bytes storeHistoryDefinitions(const HistoryDefinitions& defs)
{
    CArchive ar;
    // Storing reads the definitions only.
    const_cast<HistoryDefinitions&>(defs).Serialize(ar);
    return ar.takeBuffer();
}

void WriteHistoryDefinitions(const HistoryDefinitions& defs, const std::filesystem::path& file)
{
    // The bytes are complete before the disk is touched, so an ArchiveError leaves folder and file
    // alone.
    const Bytes bytes = storeHistoryDefinitions(defs);
    // The code is not examined: when the folder is missing and cannot be made, the write below is
    // what fails. A bare file name has no parent path and skips this step.
    std::error_code ec;
    if (!file.parent_path().empty())
        std::filesystem::create_directories(file.parent_path(), ec);
    writeFileAtomic(file, bytes);
}

} // namespace dcs::history
