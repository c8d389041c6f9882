// The network base text read from the head of the point database, refused when the file is
// written while it is read.
#include "controller_tools/zentoc/core/configuration.h"
#include "pointdb/testing/change_during_load.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace dcs::zentoc;

TEST(BaseAddress, AFileWrittenWhileItIsReadIsRefusedNamingIt)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zentoc_base_" + std::to_string(::getpid()));
    dcs::testing::expectChangesDuringLoadRefusedOrLoadedWhole(
        folder / "Project" / "Database" / "RDB_E.rdb",
        [](const std::filesystem::path& file, const std::function<void(std::uint64_t)>& chunkRead) {
            const BaseAddress base = readBaseAddress(file, chunkRead);
            if (base.status != BaseAddress::Status::Read)
                EXPECT_EQ(base.status, BaseAddress::Status::Damaged) << "its error is shown: " << base.error;
            return dcs::testing::ReaderOutcome{base.status == BaseAddress::Status::Read, base.text, base.error};
        });
    std::filesystem::remove_all(folder);
}

} // namespace
