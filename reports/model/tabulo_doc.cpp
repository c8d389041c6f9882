// Loading and saving the report list.
#include "reports/model/tabulo_doc.h"

#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <system_error>

namespace dcs::reports {

// Moves the document's list of definitions between memory and one file below the program folder.
// Loading reads the file into bytes and has readReportList parse them; saving has storeReportList
// make the bytes and then replaces the file. Both ask reportListPath for the place, so they agree
// on it, and both turn the exceptions they catch into log messages.
std::filesystem::path reportListPath(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, kReportListFile);
}

CTypedObList<CForm> readReportList(ByteView data, const std::string& fileName)
{
    CArchive ar(data, &reportClassRegistry(), fileName);
    CTypedObList<CForm> list;
    list.Serialize(ar);
    for (const auto& form : list)
        if (!form)
            ar.Fail(ArchiveError::Kind::BadValue, "a null definition");
    if (ar.remaining() != 0)
        ar.Fail(ArchiveError::Kind::BadValue, "bytes behind the report list");
    return list;
}

Bytes storeReportList(const CTypedObList<CForm>& list)
{
    CArchive ar;
    // Serialize serves both directions and so is not const; the archive made without data stores,
    // so the list is only read here.
    const_cast<CTypedObList<CForm>&>(list).Serialize(ar);
    return ar.takeBuffer();
}

void CTabuloDoc::LoadReportList(const std::filesystem::path& programFolder, Log& log)
{
    // Emptied before anything can fail, so an early return or a caught error leaves no definitions
    // of an earlier load.
    m_FormList.RemoveAll();
    const std::filesystem::path file = reportListPath(programFolder);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    try {
        // The member is assigned only after the whole file has parsed, so damage halfway leaves no
        // partial list.
        m_FormList = readReportList(readFile(file), file.string());
    } catch (const FileError& e) {
        log.Show(Message{std::string("不能读取报表列表文件 ") + e.what(), "错误", MessageKind::Error});
    } catch (const ArchiveError& e) {
        log.Show(Message{std::string("报表列表文件已损坏，报表列表为空: ") + e.what(), "错误", MessageKind::Error});
    }
}

bool CTabuloDoc::SaveReportList(const std::filesystem::path& programFolder, Log& log)
{
    const std::filesystem::path file = reportListPath(programFolder);
    try {
        // A first save may find no such folders. A failure here throws like a failed write and
        // ends in the same message.
        std::filesystem::create_directories(file.parent_path());
        writeFileAtomic(file, storeReportList(m_FormList));
    } catch (const std::exception&) {
        log.Show(Message{kSaveFailedMessage, "错误", MessageKind::Error});
        return false;
    }
    m_bNeedSave = 0;
    return true;
}

CForm* CTabuloDoc::FindForm(std::string_view name) const
{
    for (const auto& form : m_FormList)
        if (form && form->m_strFormName == name)
            return form.get();
    return nullptr;
}

} // namespace dcs::reports
