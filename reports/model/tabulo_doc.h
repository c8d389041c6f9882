// The report program's document: the list of report definitions, loaded from and saved to the
// report list file "\Project\Tabulo\Tabulo.rf" (one object list of definitions, nothing else).
#pragma once

#include "platform/log/log.h"
#include "reports/model/report_forms.h"

#include <filesystem>
#include <optional>
#include <string>

namespace dcs::reports {

inline constexpr const char* kReportListFile = "\\Project\\Tabulo\\Tabulo.rf";
inline constexpr const char* kSaveFailedMessage = "错误: 不能打开文件！";

// The report list file below the program folder (existing folders found without regard to case).
std::filesystem::path reportListPath(const std::filesystem::path& programFolder);

// A report list read from bytes; throws ArchiveError (naming `fileName`) for a damaged or foreign
// file: a class that is not one of the nine, short data, bytes behind the list.
CTypedObList<CForm> readReportList(ByteView data, const std::string& fileName);
Bytes storeReportList(const CTypedObList<CForm>& list);

class CTabuloDoc {
public:
    // Stores or loads m_FormList and nothing else.
    void Serialize(CArchive& ar) { m_FormList.Serialize(ar); }

    // At program start: the list from the file. A missing file leaves the list empty and says
    // nothing; a file that cannot be read or is damaged leaves it empty with a message naming it.
    void LoadReportList(const std::filesystem::path& programFolder, Log& log);
    // The Save command: replaces the file whole and clears m_bNeedSave; when the file cannot be
    // written "错误: 不能打开文件！" and the flag stays. True when saved.
    bool SaveReportList(const std::filesystem::path& programFolder, Log& log);

    void SetNeedSave(int needSave) { m_bNeedSave = needSave; }
    // The first definition of that name (byte for byte), or null.
    CForm* FindForm(std::string_view name) const;

    CTypedObList<CForm> m_FormList;
    int m_bNeedSave = 0;
};

} // namespace dcs::reports
