// The builder as a program: builds the sample project, shows it, dumps and rebuilds it.
#include "platform/file/file.h"
#include "pointdb/point_database.h"
#include "sample_plant/project/sample_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace dcs;

namespace {

// Runs the pointdb_builder program through the shell and checks its exit status, its two output
// streams and the files it leaves. The fixture gives a test its own temporary folder, made in
// SetUp and deleted in TearDown; sample() and run() write into that folder, so they work only
// between the two. One test loads a built database through the library and then shows it, one
// sends it through dump and build again, and one feeds in bad input.
std::filesystem::path env(const char* name)
{
    const char* v = std::getenv(name);
    // getenv returns null for an unset variable, and a path cannot be built from null. Unset and
    // set-but-empty both give an empty path, which binFolder() takes as a cue to fall back.
    return v ? std::filesystem::path(v) : std::filesystem::path();
}

// The folder of the programs: $DCS_BIN, else bin/ beside the tests/ folder of this executable.
std::filesystem::path binFolder()
{
    std::filesystem::path bin = env("DCS_BIN");
    if (!bin.empty())
        return bin;
    // The first parent_path() drops the executable's name and the second its folder, so /b/tests/t
    // leads to /b/bin.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class PointdbBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep runs that happen at the same time out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("pointdb_builder_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so what an earlier run left under the same name is
        // cleared first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string slurp(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The arguments reach the shell as written, so callers quote their paths. A later run
    // overwrites out.txt and err.txt, which is why Outcome holds copies of the text.
    Outcome run(const std::string& args)
    {
        std::string cmd = "'" + (binFolder() / "pointdb_builder").string() + "' " + args + " >'" +
                          (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        int rc = std::system(cmd.c_str());
        // std::system returns a wait status, not an exit code: WEXITSTATUS has a meaning only
        // after WIFEXITED says yes. Otherwise the status is -1, which no expected value here
        // matches.
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
    }

    // The sample project's point list as a file.
    std::filesystem::path sample() const
    {
        const auto file = dir / "points.csv";
        writeFileAtomic(file, dcs::sample::SamplePointList());
        return file;
    }

    std::filesystem::path dir;
};

} // namespace

TEST_F(PointdbBuilder, BuildsAndShowsTheSampleProject)
{
    auto rdb = dir / "plant" / "Project" / "DataBase" / "Rdb_e.rdb";
    Outcome b = run("build '" + sample().string() + "' '" + rdb.string() + "'");
    ASSERT_EQ(b.status, 0) << b.err;

    PointDatabase db;
    LoadResult r = LoadPointDatabase(db, dir / "plant");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(db.networkAddress, "127.0.0.0");
    EXPECT_EQ(db.stationCount(), 2);
    ASSERT_NE(db.findStation(2), nullptr);
    EXPECT_EQ(db.findStation(2)->m_address, "127.0.0.2");
    EXPECT_EQ(db.listOSNodeProp.GetCount(), 2u);
    // The first three lists may be empty; from the fourth on, a list must hold something. After a
    // failure k stops counting, which does no harm because everyKind stays false.
    bool everyKind = true;
    std::size_t k = 0;
    db.forEachList([&](const auto& list) { everyKind = everyKind && (k++ < 3 || !list.IsEmpty()); });
    EXPECT_TRUE(everyKind);
    EXPECT_EQ(findPoint(db.listDataAI, 1)->m_description, "给水泵出口压力");

    Outcome s = run("show '" + (dir / "plant").string() + "'");
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_NE(s.out.find("station 2  address 127.0.0.2"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("给水泵出口压力"), std::string::npos) << s.out;
}

TEST_F(PointdbBuilder, DumpThenBuildRebuildsTheFileExactly)
{
    auto rdb = dir / "a.rdb";
    ASSERT_EQ(run("build '" + sample().string() + "' '" + rdb.string() + "'").status, 0);
    ASSERT_EQ(run("dump '" + rdb.string() + "' '" + (dir / "a.csv").string() + "'").status, 0);
    ASSERT_EQ(run("build '" + (dir / "a.csv").string() + "' '" + (dir / "b.rdb").string() + "'").status, 0);
    // Equal bytes show that the CSV carries everything the build puts into the file.
    EXPECT_EQ(slurp(rdb), slurp(dir / "b.rdb"));
}

TEST_F(PointdbBuilder, FailuresAreReportedAndWriteNothing)
{
    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // program starts. The word "one" stands where the station number belongs: field 2, with
        // the class name as field 0.
        std::ofstream(dir / "bad.csv") << "header,0,192.168.1.0\nCDataAI,1,one\n";
    }
    Outcome bad = run("build '" + (dir / "bad.csv").string() + "' '" + (dir / "x.rdb").string() + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("line 2, field 2 (m_station)"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.rdb"));

    Outcome missing = run("show '" + (dir / "nothing").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("not found"), std::string::npos) << missing.err;

    {
        std::ofstream(dir / "cut.rdb") << "\x07\x00\x00";
    }
    Outcome damaged = run("dump '" + (dir / "cut.rdb").string() + "' '" + (dir / "cut.csv").string() + "'");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("cut.rdb"), std::string::npos) << damaged.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "cut.csv"));
}
