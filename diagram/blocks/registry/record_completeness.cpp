#include "diagram/blocks/registry/record_completeness.h"

#include <algorithm>

namespace dcs::diagram {

namespace {

// Run records: the common part only so far. Every block class writes its whole run record now; a
// class added later with a record still to come is named here until it is complete.
constexpr std::span<const std::string_view> kRunRecordToCome{};

// Diagram records (and so faceplate records): the first members only so far. Every control block
// stores its whole record now.
constexpr std::span<const std::string_view> kFaceplateRecordToCome{};

bool marked(std::span<const std::string_view> marks, std::string_view className)
{
    return std::find(marks.begin(), marks.end(), className) != marks.end();
}

} // namespace

bool WritesFullRunRecord(std::string_view className) { return !marked(kRunRecordToCome, className); }
bool StoresFullFaceplateRecord(std::string_view className) { return !marked(kFaceplateRecordToCome, className); }
std::span<const std::string_view> ClassesWithRunRecordToCome() { return kRunRecordToCome; }
std::span<const std::string_view> ClassesWithFaceplateRecordToCome() { return kFaceplateRecordToCome; }

} // namespace dcs::diagram
