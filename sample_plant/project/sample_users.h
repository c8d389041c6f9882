// The users of the sample project's user table "Project\PassWord.psd", as the operator station
// configuration would write it: per user a name and a password (archive strings, GBK) and ten int32
// rights words.
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace dcs::sample {

struct SampleUser {
    const char* name;
    const char* password;
    std::array<std::int32_t, 10> rights;
};

// "engineer" (password "1111"): edits diagrams (second word 2) and history definitions (fourth word
// 2), operates at level 3 (sixth word) and uses the report program (tenth word 1). "1001" (password
// "1234"), the operator: level 3 and nothing else; its name is the user number that the operator
// stations' identity check asks for on their numeric keypad.
std::span<const SampleUser> SampleUsers();

// The user table's bytes.
Bytes SampleUserTableBytes();
// Writes programFolder/Project/PassWord.psd. Throws FileError.
void WriteSampleUsers(const std::filesystem::path& programFolder);

} // namespace dcs::sample
