// Kalq's recent-file list.
#include "combustion/core/kalq_document.h"

#include "combustion/core/kalq_texts.h"

namespace dcs::combustion {

RecentFileList::RecentFileList() : dcs::RecentFileList(kProfileKey, kAppName, kRecentFiles) {}

} // namespace dcs::combustion
