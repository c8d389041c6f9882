// The launcher write list: point values that a gateway hands to the launcher as the copy-data
// message "FR77", for the launcher to write into the DCS. Little-endian, in one of two forms:
//
//   AM form: int32 count, int32 0, then count entries of 20 bytes:
//            int16 kind 6, int16 size 16, int32 point number, int32 0, float32 value, int32 time
//   DM form: int32 0, int32 count, then count entries of 18 bytes:
//            int16 kind 7, int16 size 14, int32 point number, int32 0, int16 value, int32 time
//
// The time is in seconds since 1970-01-01 00:00 UTC, when the entry was built.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dcs::protocol {

inline constexpr std::string_view kLauncherWriteTag = "FR77";

// The point kind codes of the entries.
inline constexpr std::int16_t kWriteKindAM = 6;
inline constexpr std::int16_t kWriteKindDM = 7;
inline constexpr std::size_t kWriteListHead = 8;
inline constexpr std::size_t kAmWriteEntrySize = 20;
inline constexpr std::size_t kDmWriteEntrySize = 18;

// One entry. `value` is the AM form's float32; `state` the DM form's 16-bit value.
struct PointWriteEntry {
    std::int16_t kind = kWriteKindAM;
    std::int32_t pointNumber = 0;
    float value = 0;
    std::int16_t state = 0;
    std::int32_t time = 0;
    bool operator==(const PointWriteEntry&) const = default;
};

enum class WriteListForm { AM, DM };

struct LauncherWriteList {
    WriteListForm form = WriteListForm::AM;
    std::vector<PointWriteEntry> entries;
    bool operator==(const LauncherWriteList&) const = default;
};

// The bytes of a list: the head of its form, then every entry in that form (an entry's own kind is
// not looked at: the form decides).
Bytes encodeLauncherWriteList(const LauncherWriteList& list);

// Either form, told apart by the head: a non-zero first word is the AM form's count, a non-zero
// second word the DM form's; both zero is an empty AM list. Refuses a head with both words set,
// a negative count, entries whose kind or size does not match the form or whose reserved word is
// not 0, and any byte missing or left over.
DecodeResult<LauncherWriteList> decodeLauncherWriteList(ByteView data);

} // namespace dcs::protocol
