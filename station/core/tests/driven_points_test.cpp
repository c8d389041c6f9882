// The point an operator block's output drives, over run files built byte by byte: the manual/auto
// station 5's output Y (pin 1) feeds the AO terminal of point 41 and its SP (pin 2) the AM terminal
// of point 12; another block kind, another block, another pin, a cut file, an unknown type code and
// a count beyond the file find nothing; the file the controller runs is read below the program
// folder.
#include "station/core/driven_points.h"

#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dcs;
using namespace dcs::station;

namespace {

// Type codes and record lengths after the type code, as the compiler writes them.
constexpr std::int32_t kAnms = 56, kSetpoint = 58, kAnop = 21, kIoam = 24;
constexpr std::size_t kAnmsLength = 356, kTerminalLength = 204;

void Put(Bytes& b, std::size_t at, std::int32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    storeLE<std::int32_t>(b.data() + at, v);
}

// One entry: the type code, then a record of `length` bytes with the block id at 0 and, for a
// terminal, the first input's source block id at 32, its pin at 112 and the point number at 200.
void Entry(Bytes& file, std::int32_t type, std::size_t length, std::int32_t id, std::int32_t source = 0,
           std::int32_t pin = 0, std::int32_t point = 0)
{
    const std::size_t at = file.size();
    Put(file, at, type);
    file.resize(at + 4 + length);
    Put(file, at + 4, id);
    if (source != 0) {
        Put(file, at + 4 + 32, source);
        Put(file, at + 4 + 112, pin);
        Put(file, at + 4 + 200, point);
    }
}

Bytes RunFile()
{
    Bytes file;
    Put(file, 0, 3);
    Put(file, 4, 5);
    Put(file, 8, 7);
    Put(file, 12, 9);
    Entry(file, kAnms, kAnmsLength, 5);
    Entry(file, kAnop, kTerminalLength, 7, 5, 1, 41);
    Entry(file, kIoam, kTerminalLength, 9, 5, 2, 12);
    return file;
}

TEST(DrivenPoints, TheTerminalFedByABlockOutputNamesItsPoint)
{
    const Bytes file = RunFile();
    const struct {
        const char* name;
        std::int32_t block, type, pin;
        std::optional<DrivenPoint> found;
    } cases[] = {
        {"Y", 5, kAnms, 1, DrivenPoint{PointKind::AO, 41}},
        {"SP", 5, kAnms, 2, DrivenPoint{PointKind::AM, 12}},
        {"a pin that feeds nothing", 5, kAnms, 3, std::nullopt},
        {"block 5 is no set-point generator", 5, kSetpoint, 1, std::nullopt},
        {"no block 6", 6, kAnms, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindDrivenPoint(file, c.block, c.type, c.pin), c.found) << c.name;
}

TEST(DrivenPoints, ADamagedFileFindsNothing)
{
    Bytes cut = RunFile();
    cut.pop_back();
    Bytes unknown = RunFile();
    Put(unknown, 16, 119); // the first entry's type code: no writer produces it
    Bytes tooMany = RunFile();
    Put(tooMany, 0, 1000);
    Bytes negative = RunFile();
    Put(negative, 0, -1);
    for (const Bytes* file : {&cut, &unknown, &tooMany, &negative})
        EXPECT_EQ(FindDrivenPoint(*file, 5, kAnms, 1), std::nullopt);
    EXPECT_EQ(FindDrivenPoint({}, 5, kAnms, 1), std::nullopt);
}

TEST(DrivenPoints, TheControllersOwnCopyIsReadBeforeTheCompiledFile)
{
    char pattern[] = "/tmp/driven_points_XXXXXX";
    const std::filesystem::path home = mkdtemp(pattern);
    const std::filesystem::path fbd = home / "Project" / "Fbd";
    EXPECT_EQ(ReadDrivenPoint(home, 1, 5, kAnms, 1), std::nullopt) << "no run file";
    std::filesystem::create_directories(fbd);
    writeFileAtomic(fbd / "ps_1.fbd", RunFile());
    EXPECT_EQ(ReadDrivenPoint(home, 1, 5, kAnms, 1), (DrivenPoint{PointKind::AO, 41}));
    EXPECT_EQ(ReadDrivenPoint(home, 2, 5, kAnms, 1), std::nullopt) << "another station's file";
    Bytes copy;
    Put(copy, 0, 2);
    Put(copy, 4, 5);
    Put(copy, 8, 8);
    Entry(copy, kAnms, kAnmsLength, 5);
    Entry(copy, kAnop, kTerminalLength, 8, 5, 1, 43);
    writeFileAtomic(fbd / "n_ps_1.fbd", copy);
    EXPECT_EQ(ReadDrivenPoint(home, 1, 5, kAnms, 1), (DrivenPoint{PointKind::AO, 43}));
    std::filesystem::remove_all(home);
}

} // namespace
