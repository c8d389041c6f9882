// The system-initialisation file made from its template: "\DPU\tsysinit.<b>" becomes
// "\DPU\sysinit.<b>" with "dpu0" turned into "dpu" followed by the first digit of a value, each line
// ended by a single carriage return (the controller's line end).
#pragma once

#include "platform/log/log.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace dcs::zentoc {

// The template's text edited: lines end at CR LF, LF or a lone CR, and are read whole whatever their
// length; in each line the character after the first "dpu0"'s "dpu" becomes the first character of
// the decimal text of `value`; each line is written followed by one CR.
std::string editSysinitTemplate(std::string_view text, int value);

// Writes "\DPU\sysinit.<variant>" below `folder` from "\DPU\tsysinit.<variant>" through the work
// file "\DPU\temp", which then replaces it whole. A missing template shows "找不到" + its path.
bool makeSysinitFromTemplate(const std::filesystem::path& folder, int value, int variant, Log& log);

} // namespace dcs::zentoc
