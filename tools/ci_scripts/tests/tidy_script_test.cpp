// The clang-tidy script on a repository of its own, with stand-ins for cmake and clang-tidy that
// note the sources handed to them: from a base, every source that a commit since then changed (not
// only the last commit's), a changed header through its own source or a source that includes it,
// and sources new in the working tree, never test sources; without a base, the same from the
// landed commit that the repository names, through every merge of the landing, in a shallow clone
// too; with --all, the whole tree.
#include "script_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace dcs::scripttest;

struct TidyScript : ::testing::Test {
    TidyScript()
    {
        write(repo / "tools" / "tidy.sh", read(fs::path(DCS_TEST_DATA_DIR) / ".." / "tidy.sh"));
        write(stubs / "cmake", "#!/bin/sh\nmkdir -p build/tidy-config\necho '[]' > build/tidy-config/compile_commands.json\n");
        write(stubs / "clang-tidy", "#!/bin/sh\nfor a; do last=$a; done\necho \"$last\" >> '" +
                                        (home / "checked").string() + "'\n");
        write(repo / ".gitignore", "/build/\n");
        write(repo / "a.cpp", "int a() { return 1; }\n");
        write(repo / "old.cpp", "int old() { return 1; }\n");
        write(repo / "lib" / "b.h", "int b();\n");
        write(repo / "lib" / "b.cpp", "#include \"lib/b.h\"\nint b() { return 1; }\n");
        write(repo / "lib" / "c.h", "inline int c() { return 1; }\n");
        write(repo / "user.cpp", "#include \"lib/c.h\"\nint u() { return c(); }\n");
        write(repo / "lib" / "tests" / "c_test.cpp", "#include \"lib/c.h\"\n");
        commit("base");
        write(repo / "a.cpp", "int a() { return 2; }\n");
        write(repo / "lib" / "tests" / "c_test.cpp", "#include \"lib/c.h\"\nint t;\n");
        commit("a source and a test");
        write(repo / "lib" / "b.h", "int b(); // b\n");
        write(repo / "lib" / "c.h", "inline int c() { return 2; }\n");
        commit("two headers");
        write(repo / "fresh.cpp", "int fresh() { return 1; }\n");
    }
    ~TidyScript() override { fs::remove_all(home); }

    void commit(const std::string& message)
    {
        ASSERT_EQ(run("cd '" + repo.string() + "' && { [ -d .git ] || git init -q; } && git add -A && git -c user.name=t "
                      "-c user.email=t@t commit -qm '" + message + "'"),
                  0);
    }

    // The sources clang-tidy was run on in the checkout `dir` (the repository by default), sorted.
    std::vector<std::string> tidy(const std::string& base, const fs::path& dir = {})
    {
        fs::remove(home / "checked");
        const int status = run("cd '" + (dir.empty() ? repo : dir).string() + "' && PATH='" + stubs.string() +
                               "':$PATH bash tools/tidy.sh " + base + " > '" + (home / "out").string() + "' 2>&1");
        EXPECT_EQ(status, 0) << read(home / "out");
        std::vector<std::string> files;
        std::istringstream in(read(home / "checked"));
        for (std::string line; std::getline(in, line);)
            files.push_back(line);
        std::sort(files.begin(), files.end());
        return files;
    }

    std::string revision(const std::string& name)
    {
        run("cd '" + repo.string() + "' && git rev-parse " + name + " > '" + (home / "rev").string() + "'");
        std::string r = read(home / "rev");
        return r.substr(0, r.find('\n'));
    }

    const fs::path home = fs::temp_directory_path() / ("dcs_tidy_script_" + std::to_string(std::random_device{}()));
    const fs::path repo = home / "repo";
    const fs::path stubs = home / "stubs";
};

TEST_F(TidyScript, FromABaseEverySourceChangedSinceAndTheSourcesOfChangedHeaders)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(tidy(revision("HEAD~2")), (V{"a.cpp", "fresh.cpp", "lib/b.cpp", "user.cpp"})) << read(home / "out");
    EXPECT_EQ(tidy(revision("HEAD~1")), (V{"fresh.cpp", "lib/b.cpp", "user.cpp"})) << read(home / "out");
}

TEST_F(TidyScript, WithAllTheWholeTree)
{
    EXPECT_EQ(tidy("--all"), (std::vector<std::string>{"a.cpp", "lib/b.cpp", "old.cpp", "user.cpp"})) << read(home / "out");
}

// A landing of commits and two merges after the landed commit that tools/landed_commit names: the
// sources of all of them are checked, the first merge's too (the branch point of the newest merge
// left it out), and none from before the landed commit.
TEST_F(TidyScript, WithoutABaseEverySourceChangedSinceTheLandedCommit)
{
    write(repo / "tools" / "landed_commit", "# the landed commit\n" + revision("HEAD") + "\n");
    commit("the landing starts");
    const std::string git = "cd '" + repo.string() + "' && git -c user.name=t -c user.email=t@t ";
    for (const char* branch : {"first", "second"}) {
        ASSERT_EQ(run(git + "checkout -q -b " + branch), 0);
        write(repo / (std::string(branch) + ".cpp"), "int f() { return 1; }\n");
        commit(branch);
        ASSERT_EQ(run(git + "checkout -q -"), 0);
        ASSERT_EQ(run(git + "merge -q --no-ff -m 'merge " + branch + "' " + branch), 0);
    }
    std::filesystem::remove(repo / "fresh.cpp");
    EXPECT_EQ(tidy(""), (std::vector<std::string>{"first.cpp", "second.cpp"})) << read(home / "out");
    EXPECT_NE(read(home / "out").find("since"), std::string::npos) << read(home / "out");

    write(repo / "tools" / "landed_commit", "# none\n");
    fs::remove(home / "checked");
    EXPECT_NE(run("cd '" + repo.string() + "' && PATH='" + stubs.string() + "':$PATH bash tools/tidy.sh > '" +
                  (home / "out").string() + "' 2>&1"),
              0)
        << "a landing that names no landed commit is not taken for one that changed nothing";
    EXPECT_FALSE(fs::exists(home / "checked"));
}


// A landing after the landed commit, as in the test above, checked out as `git clone --depth 1`
// (as CI services often check out): the history back to the landed commit is fetched and the same
// sources are checked as in the full clone. Where no history can be had (the clone has no remote),
// the script says what it did not check and does not fail.
TEST_F(TidyScript, AShallowCloneIsCheckedAsTheFullOneOrSaysWhatItDidNotCheck)
{
    const std::string landed = revision("HEAD");
    write(repo / "tools" / "landed_commit", "# the landed commit\n" + landed + "\n");
    fs::remove(repo / "fresh.cpp");
    commit("the landing starts");
    const std::string git = "cd '" + repo.string() + "' && git -c user.name=t -c user.email=t@t ";
    ASSERT_EQ(run(git + "checkout -q -b side"), 0);
    write(repo / "side.cpp", "int s() { return 1; }\n");
    commit("side");
    ASSERT_EQ(run(git + "checkout -q -"), 0);
    write(repo / "main.cpp", "int m() { return 1; }\n");
    commit("main");
    ASSERT_EQ(run(git + "merge -q --no-ff -m 'merge side' side"), 0);
    using V = std::vector<std::string>;
    const V full = tidy("");
    ASSERT_EQ(full, (V{"main.cpp", "side.cpp"})) << read(home / "out");

    const fs::path shallow = home / "shallow";
    ASSERT_EQ(run("git clone -q --depth 1 'file://" + repo.string() + "' '" + shallow.string() + "'"), 0);
    ASSERT_NE(run("cd '" + shallow.string() + "' && git cat-file -e " + landed + " 2>/dev/null"), 0)
        << "the clone does not hold the landed commit";
    EXPECT_EQ(tidy("", shallow), full) << read(home / "out");

    const fs::path alone = home / "alone";
    ASSERT_EQ(run("git clone -q --depth 1 'file://" + repo.string() + "' '" + alone.string() + "' && cd '" +
                  alone.string() + "' && git remote remove origin"),
              0);
    EXPECT_EQ(tidy("", alone), V{}) << read(home / "out");
    const std::string said = read(home / "out");
    EXPECT_NE(said.find(landed), std::string::npos) << said;
    EXPECT_NE(said.find("NOT checked"), std::string::npos) << said;
}

} // namespace
