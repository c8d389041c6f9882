// CKalqDoc, the empty document of Kalq, and its list of the four files used last, kept in Kalq's
// profile.
#pragma once

#include "platform/document/empty_document.h"

namespace dcs::combustion {

class CKalqDoc : public EmptyDocument {};

inline constexpr std::size_t kRecentFiles = 4;

class RecentFileList : public dcs::RecentFileList {
public:
    RecentFileList();
};

} // namespace dcs::combustion
