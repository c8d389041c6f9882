// The sample project's user table.
#include "sample_plant/project/sample_users.h"

#include "platform/archive/archive.h"
#include "platform/file/file.h"

namespace dcs::sample {

namespace {

// The order of the users is their order in the written table, and the test compares that table
// byte by byte.
constexpr SampleUser kUsers[] = {
    {"engineer", "1111", {0, 2, 0, 2, 0, 3, 0, 0, 0, 1}},
    {"1001", "1234", {0, 0, 0, 0, 0, 3, 0, 0, 0, 0}},
};

} // namespace

std::span<const SampleUser> SampleUsers() { return kUsers; }

Bytes SampleUserTableBytes()
{
    CArchive ar;
    // The count goes first, then name, password and rights for each user. The ten rights words
    // carry no count of their own, so the table has 4 + 54 + 50 = 108 bytes.
    ar.WriteInt(static_cast<std::int32_t>(std::size(kUsers)));
    for (const SampleUser& u : kUsers) {
        ar.WriteString(u.name);
        ar.WriteString(u.password);
        ar.WriteInts(u.rights);
    }
    return ar.takeBuffer();
}

void WriteSampleUsers(const std::filesystem::path& programFolder)
{
    const std::filesystem::path folder = programFolder / "Project";
    std::filesystem::create_directories(folder);
    writeFileAtomic(folder / "PassWord.psd", SampleUserTableBytes());
}

} // namespace dcs::sample
