// The merging of relation table files written byte by byte in two versions: each relation checked
// with the open check's rules across the files, the passing ones added once, and files that
// cannot be read stopping the merge before anything is merged.
#include "platform/file/file.h"
#include "simulator/relations/tests/relation_file_fixture.h"
#include "simulator/relations/tests/relation_rows.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/transfer/relation_merge.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;
using testing::FixtureRelation;
using testing::RelationFileFixture;

template <class T>
void addMergePoint(CTypedObList<T>& list, std::int32_t number, const std::string& tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    list.AddTail(p);
}

// AI 1 "AI1", 2 "AI2", 5 "AI5", AO 4 "AO4"; simulator analog 1 "SA1", 2 "SA2", 3 "NEWNAME";
// digital 1 "SD1". Files: "current.rst" (the current version) and "old.rst" (a version without
// the output lists and the colours).
class NexloMerge : public ::testing::Test {
protected:
    NexloMerge()
        : analogBytes(testing::pointTableBytes({"ZERO", "SA1", "SA2", "NEWNAME"})),
          digitalBytes(testing::pointTableBytes({std::nullopt, "SD1"})),
          sim{SimulatorPointTable(analogBytes, 4), SimulatorPointTable(digitalBytes, 2)}
    {
        addMergePoint(p.m_listAI, 1, "AI1");
        addMergePoint(p.m_listAI, 2, "AI2");
        addMergePoint(p.m_listAI, 5, "AI5");
        addMergePoint(p.m_listAO, 4, "AO4");
        folder = fs::temp_directory_path() / ("nexlo_merge_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);

        RelationFileFixture current;
        current.aiCount = 1;
        current.relations = {{"AI1", "SA1", '>', 'a', 'A', 1, 1}, {"AO4", "SA2", '<', 'A', 'A', 4, 2}};
        current.colours.emplace();
        write("current.rst", current.bytes());

        RelationFileFixture old;
        old.first = 2004320;
        old.aiCount = 0;
        old.outputLists = false;
        old.outputCountArrays = false;
        old.relations = {
            {"AI1", "SA1", '>', 'a', 'A', 1, 1},     // a: AI1 has its input from the first file
            {"AO4", "SA2", '<', 'A', 'A', 4, 2},     // h: SA2 is written by AO4 already
            {"AI2", "OLDNAME", '>', 'a', 'A', 2, 3}, // n: the simulator point was renamed
            {"AI5", "SD1", '>', 'a', 'D', 5, 1},     // t: an AI with a digital point
        };
        write("old.rst", old.bytes());
    }
    ~NexloMerge() override { fs::remove_all(folder); }

    fs::path write(const std::string& name, const Bytes& bytes)
    {
        const fs::path path = folder / name;
        writeFileAtomic(path, bytes);
        return path;
    }
    std::vector<std::string> relations() const { return testing::relationNames(t); }

    Bytes analogBytes, digitalBytes;
    SimulatorTables sim;
    DcsPointLists p;
    RelationTable t;
    std::vector<CRelationEntry> check;
    fs::path folder;
    // The dialog's first choices: DCS points by tag, simulator points by index.
    CheckOptions byTagAndIndex{false, true};
};

TEST_F(NexloMerge, EachRelationIsCheckedAcrossTheFilesAndThePassingOnesAddedOnce)
{
    std::optional<MergeReadError> error;
    MergeSources sources = ReadMergeSources({folder / "current.rst", folder / "old.rst"}, error);
    ASSERT_FALSE(error) << error->message();
    EXPECT_EQ(sources.total, 6u);
    std::size_t steps = 0;
    EXPECT_EQ(MergeRelations(sources, p, t, sim, byTagAndIndex, check, [&] { ++steps; }), 4u);
    EXPECT_EQ(steps, 6u);

    EXPECT_EQ(relations(), (std::vector<std::string>{"AI1/SA1", "AO4/SA2", "AI2/NEWNAME", "AI5/SD1"}));
    std::string codes;
    for (const auto& e : check) {
        codes += e.m_cCode;
        EXPECT_EQ(e.m_strFile, (folder / "old.rst").string());
    }
    EXPECT_EQ(codes, "ahnt");
    EXPECT_EQ(check[2].m_strOldSimName, "OLDNAME");
    EXPECT_EQ(check[2].m_strSimName, "NEWNAME");
    // Booked as the open check books.
    EXPECT_EQ(p.m_listAI.GetAt(0)->bHasInput, 1);
    EXPECT_EQ(p.m_listAO.GetAt(0)->nOutputLinks, 1);
    EXPECT_EQ(t.m_simAnalogOutputCount[1], 1);
    EXPECT_EQ(t.m_simAnalogOutputCount[3], 1);
    EXPECT_EQ(t.m_simAnalogHasInput[2], 1);
    EXPECT_EQ(t.m_simDigitalOutputCount[1], 1);
}

TEST_F(NexloMerge, ByNameTheRenamedPointIsNotFound)
{
    std::optional<MergeReadError> error;
    MergeSources sources = ReadMergeSources({folder / "old.rst"}, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(MergeRelations(sources, p, t, sim, CheckOptions{true, false}, check), 3u);
    ASSERT_EQ(check.size(), 2u);
    EXPECT_EQ(check[0].m_cCode, 's');
    EXPECT_EQ(check[1].m_cCode, 't');
}

TEST_F(NexloMerge, AFileThatCannotBeReadIsNamedAndNothingIsRead)
{
    const Bytes good = readFile(folder / "current.rst");
    RelationFileFixture tooMany;
    tooMany.first = 2005531;
    tooMany.aiCount = 10001;
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {write("cut.rst", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))), "cut short"},
        {write("many.rst", tooMany.bytes()), "a count above 10000"},
        {write("text.rst", Bytes{'h', 'e', 'l', 'l', 'o'}), "not a relation table"},
        {folder / "missing.rst", "missing"},
        {folder, "a folder"},
    };
    for (const auto& [bad, what] : cases) {
        SCOPED_TRACE(what);
        std::optional<MergeReadError> error;
        const MergeSources sources = ReadMergeSources({folder / "current.rst", bad, folder / "old.rst"}, error);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, bad);
        EXPECT_FALSE(error->reason.empty());
        EXPECT_NE(error->message().find("文件“" + bad.string() + "”不能读取，合并没有进行!"), std::string::npos);
        EXPECT_TRUE(sources.files.empty());
        EXPECT_EQ(sources.total, 0u);
    }
}

} // namespace
} // namespace dcs::simulator
