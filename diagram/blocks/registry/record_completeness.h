// The block classes whose records their block family has not completed yet. A class marked here
// writes only the common part of its run record, or stores only the first members of its diagram
// record (the record that the faceplate file carries); the compiler refuses its blocks. The work
// that completes a class takes its mark away.
#pragma once

#include <span>
#include <string_view>

namespace dcs::diagram {

// Whether a class writes the whole run record of its kind (every class that is not marked).
bool WritesFullRunRecord(std::string_view className);
// Whether a class stores the whole record that the faceplate file carries.
bool StoresFullFaceplateRecord(std::string_view className);

// The marked classes.
std::span<const std::string_view> ClassesWithRunRecordToCome();
std::span<const std::string_view> ClassesWithFaceplateRecordToCome();

} // namespace dcs::diagram
