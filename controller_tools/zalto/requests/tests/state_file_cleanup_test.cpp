// The deletion requests on a folder tree of state files: which files go and which stay.
#include "controller_tools/zalto/requests/state_file_cleanup.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace dcs::zalto;
namespace fs = std::filesystem;

TEST(StateFileNumber, TextBetweenNodeAndTheClosingSN)
{
    // The number is compared as a value, so "03" gives 3, and a minus sign is accepted. The whole
    // text must be a number: "3x" gives nothing. 99999999999 exceeds the 32-bit maximum of
    // 2147483647 and gives nothing instead of a wrapped value.
    const struct {
        const char* title;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"Init_5Node_3SN", 3},   {"Init_5Node_03SN", 3}, {"Init_5Node_13SN", 13}, {"Init_3Node_-1SN", -1},
        {"Snap_1Node_0SN", 0},   {"Init_5Node_SN", {}},  {"Init_5Node_3", {}},     {"Init_5Nod_3SN", {}},
        {"Init_5Node_xSN", {}},  {"Init_5Node_3xSN", {}}, {"", {}},                {"Init_5Node_99999999999SN", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stateFileNumber(c.title), c.number) << c.title;
}

class Cleanup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each rule has a file that just misses it: Node50 lies past the last folder, ".SIMINI"
        // differs in case only, "sub" is one level too deep, and Node2 under Snap holds a file
        // with the other kind's extension. Node49 checks that the last folder is included.
        for (const char* f : {"ZALTO/IC/Node5/Init_5Node_3SN.simini", "ZALTO/IC/Node5/Init_5Node_13SN.simini",
                              "ZALTO/IC/Node6/Init_6Node_03SN.simini", "ZALTO/IC/Node6/Init_6Node_4SN.simini",
                              "ZALTO/IC/Node7/Init_7Node_3SN.SIMINI", "ZALTO/IC/Node7/keep.txt",
                              "ZALTO/IC/Node7/sub/Init_7Node_3SN.simini", "ZALTO/IC/Node50/Init_50Node_3SN.simini",
                              "ZALTO/IC/Node49/Init_49Node_3SN.simini", "ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp",
                              "ZALTO/Snap/Node1/Snap_1Node_2SN.simsnp", "ZALTO/Snap/Node49/x.simsnp",
                              "ZALTO/Snap/Node50/Snap_50Node_1SN.simsnp", "ZALTO/Snap/Node2/Snap_2Node_1SN.simini"})
            dcs::zalto::fixture::writeText(dir.path() / f, "x");
    }
    std::vector<std::string> remaining() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file())
                out.push_back(fs::relative(e.path(), dir.path()).string());
        // Directory iteration has no specified order, so the list is sorted to be comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    bool exists(const char* f) const { return fs::exists(dir.path() / f); }

    dcs::zalto::fixture::TempFolder dir;
    dcs::zalto::fixture::RecordingLog log;
};

TEST_F(Cleanup, InitialConditionsByNumberFirstMatchPerFolder)
{
    // Number 3 takes both "3SN" and "03SN", but not "13SN", because the parsed values are compared
    // and not the texts.
    deleteNodeStateFiles(dir.path(), StateFileKind::InitialCondition, 3, log);
    EXPECT_FALSE(exists("ZALTO/IC/Node5/Init_5Node_3SN.simini"));
    EXPECT_FALSE(exists("ZALTO/IC/Node6/Init_6Node_03SN.simini"));
    EXPECT_FALSE(exists("ZALTO/IC/Node49/Init_49Node_3SN.simini"));
    for (const char* kept : {"ZALTO/IC/Node5/Init_5Node_13SN.simini", "ZALTO/IC/Node6/Init_6Node_4SN.simini",
                             "ZALTO/IC/Node7/Init_7Node_3SN.SIMINI", "ZALTO/IC/Node7/sub/Init_7Node_3SN.simini",
                             "ZALTO/IC/Node50/Init_50Node_3SN.simini", "ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp"})
        EXPECT_TRUE(exists(kept)) << kept;
    // Most of the 49 node folders do not exist in this tree, so the empty log also shows that a
    // missing folder is not reported as an error.
    EXPECT_TRUE(log.shown().empty());

    // Two files of one number in one folder: one request deletes the first in name order.
    dcs::zalto::fixture::writeText(dir.path() / "ZALTO/IC/Node5/Init_5Node_3SN.simini", "x");
    // "Init_5Node_03SN" comes before "Init_5Node_3SN" because '0' sorts before '3'. The call above
    // removed the folder's earlier "3SN" file, so both are written anew.
    dcs::zalto::fixture::writeText(dir.path() / "ZALTO/IC/Node5/Init_5Node_03SN.simini", "x");
    deleteNodeStateFiles(dir.path(), StateFileKind::InitialCondition, 3, log);
    EXPECT_FALSE(exists("ZALTO/IC/Node5/Init_5Node_03SN.simini"));
    EXPECT_TRUE(exists("ZALTO/IC/Node5/Init_5Node_3SN.simini"));
}

TEST_F(Cleanup, AllInitialConditionsAndAllSnapshots)
{
    deleteNodeStateFiles(dir.path(), StateFileKind::InitialCondition, std::nullopt, log);
    deleteNodeStateFiles(dir.path(), StateFileKind::Snapshot, std::nullopt, log);
    // The order is that of text, so Node50 comes before Node7.
    EXPECT_EQ(remaining(), (std::vector<std::string>{
                               "ZALTO/IC/Node50/Init_50Node_3SN.simini",
                               "ZALTO/IC/Node7/Init_7Node_3SN.SIMINI",
                               "ZALTO/IC/Node7/keep.txt",
                               "ZALTO/IC/Node7/sub/Init_7Node_3SN.simini",
                               "ZALTO/Snap/Node2/Snap_2Node_1SN.simini",
                               "ZALTO/Snap/Node50/Snap_50Node_1SN.simsnp",
                           }));
    EXPECT_TRUE(log.shown().empty());
}

TEST_F(Cleanup, FailedDeletionIsShownAndTheOthersStillGo)
{
    // Node1's files cannot be deleted (its folder is read-only to the deleting user); Node49's can.
    // Root deletes from read-only folders, so under root the deletion runs in a child process as
    // the user "nobody", who gets Node49 and the files below it. The child enters the folder while it
    // is still root and names it from there: the folders above it (a temporary folder of mode 700, as
    // `mktemp -d` makes one for TMPDIR) need not be open to that user.
    const bool root = ::geteuid() == 0;
    // 65534 is the customary id of "nobody" on Linux; it serves below as both user and group id.
    const uid_t nobody = 65534;
    if (root) {
        // The iterator visits what is below the folder but not the folder itself, which therefore
        // gets its mode separately after the loop.
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
        ::chmod(dir.path().c_str(), 0755);
        // Deleting a file needs write permission on its folder, so the folder must change owner
        // too, not only the file.
        for (const char* f : {"ZALTO/Snap/Node49", "ZALTO/Snap/Node49/x.simsnp"})
            ASSERT_EQ(::chown((dir.path() / f).c_str(), nobody, nobody), 0);
    }
    ::chmod((dir.path() / "ZALTO/Snap/Node1").c_str(), 0555);
    // Both branches fill this list, root's from the child's report and the other directly from the
    // log, so the checks at the end are the same for both.
    std::vector<dcs::Message> shown;
    if (root) {
        // After the fork the child works on its own copy of memory, so its log is invisible to the
        // parent and has to come back as text through a pipe.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            // The order matters: the folder is entered and the group changed while the process is
            // still root, since after setuid it no longer has the right to do either. A failure
            // ends the child with 2, which the parent's status check catches.
            if (::chdir(dir.path().c_str()) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(2);
            dcs::zalto::fixture::RecordingLog childLog;
            // The path is relative to the folder entered above, so no folder above it has to be
            // searched as "nobody".
            deleteNodeStateFiles(".", StateFileKind::Snapshot, std::nullopt, childLog);
            std::string text;
            for (const auto& m : childLog.shown())
                text += m.text + "|" + m.caption + "|" + std::to_string(static_cast<int>(m.kind)) + "\n";
            // The child leaves through _exit, with 3 for an incomplete write, so that it runs none
            // of the destructors and exit handlers it inherited from the test process.
            const bool written = ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
            ::_exit(written ? 0 : 3);
        }
        ::close(pipeEnds[1]);
        std::string text;
        char buffer[512];
        // read returns 0 only when every write end is closed. The parent closed its own copy just
        // before; otherwise this loop would wait forever after the child's exit.
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeEnds[0]);
        int status = 0;
        // The child is awaited only after the pipe has been read to its end, so it cannot be stuck
        // on a full pipe while the parent waits for it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // The first and last bars enclose the caption. In a line starting "Permission
            // denied|Error|", a is 17 and b is 23, so the caption is the 5 characters from
            // position 18.
            const auto a = line.find('|'), b = line.rfind('|');
            shown.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1),
                             static_cast<dcs::MessageKind>(std::stoi(line.substr(b + 1)))});
        }
    } else {
        // An ordinary user needs no child process: mode 0555 denies writing to the folder's owner
        // as well.
        deleteNodeStateFiles(dir.path(), StateFileKind::Snapshot, std::nullopt, log);
        shown = log.shown();
    }
    ::chmod((dir.path() / "ZALTO/Snap/Node1").c_str(), 0755);
    // This file lies in the last folder, after Node1 in the loop, so its absence shows that the
    // run went on past the failures.
    EXPECT_FALSE(exists("ZALTO/Snap/Node49/x.simsnp"));
    EXPECT_TRUE(exists("ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp"));
    // One message for each of Node1's two snapshots: the first failure does not end the work in
    // its own folder either.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (dcs::Message{"Permission denied", "Error", dcs::MessageKind::Information}));
}

} // namespace
