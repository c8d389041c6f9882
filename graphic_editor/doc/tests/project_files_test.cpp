// The project files: the picture state file shared by several editors, the screen size file and the
// project folder of a picture.
#include "diagram/ui/testing/scripted_log.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/picture_state_file.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/doc/screen_size_file.h"
#include "graphic_editor/testing/graphic_project.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace dcs::graphics {
namespace {

using dovotest::ScriptedLog;
using test::GraphicProject;

// Checks three separate pieces of file handling: the letter behind each picture title in the state
// file, the fixed-size screen size record, and the project folder derived from a picture's path.
// The state tests seed kState through GraphicProject, call the functions on StateFileOf(folder)
// and compare the raw content afterwards, so line ends and encoding count too. ScriptedLog
// collects the messages, which separates silent results from reported ones. One test leaves the
// log out and drives PictureStateFile from two forked processes.
const std::string kState = "Project/tesklight.txt";

TEST(PictureStateFile, LinesChangeByExactTitle)
{
    const std::string longTitle = std::string(120, 'x');
    const std::string chineseTitle = "主画面一号机组";
    struct Case {
        const char* what;
        std::string before;
        std::string title;
        bool open; // true: the picture opens, false: it closes
        std::string after;
    };
    // The whole title has to match: closing main in "main2:R, main:R" changes the second line
    // alone. The title may hold a colon, so "a:b:G" is title a:b with letter G. The changed line
    // ends in CR LF afterwards, even if it had a bare LF or no line end. Titles are passed as
    // UTF-8 but stand in the file as GBK.
    const Case cases[] = {
        {"opening puts R", "main:G\r\nother:G\r\n", "main", true, "main:R\r\nother:G\r\n"},
        {"closing puts G", "main:R\r\nother:R\r\n", "main", false, "main:G\r\nother:R\r\n"},
        {"another title containing it stays", "main2:R\r\nmain:R\r\n", "main", false, "main2:R\r\nmain:G\r\n"},
        {"a title inside another stays", "main:R\r\nmain2:R\r\n", "main2", false, "main:R\r\nmain2:G\r\n"},
        {"a last line without line end", "a:R\r\nmain:R", "main", false, "a:R\r\nmain:G\r\n"},
        {"a 120-character title", "a:R\r\n" + longTitle + ":R\r\n", longTitle, false, "a:R\r\n" + longTitle + ":G\r\n"},
        {"a Chinese title", utf8ToGbk(chineseTitle) + ":G\n", chineseTitle, true, utf8ToGbk(chineseTitle) + ":R\r\n"},
        {"a colon in the title", "a:b:G\r\n", "a:b", true, "a:b:R\r\n"},
        {"the same letter stays", "main:R\r\n", "main", true, "main:R\r\n"},
    };
    for (const Case& c : cases) {
        GraphicProject project;
        project.write(kState, c.before);
        ScriptedLog log;
        // Appending an empty name gives the path a trailing separator, the form in which
        // ProjectFolderOf returns a folder.
        const auto folder = project.home() / "Project" / "";
        if (c.open)
            MarkPictureOpen(folder, StateFileOf(folder), c.title, log);
        else
            MarkPictureClosed(folder, StateFileOf(folder), c.title, log);
        EXPECT_EQ(project.read(kState), c.after) << c.what;
        EXPECT_TRUE(log.shown.empty()) << c.what;
    }
}

TEST(PictureStateFile, ListedAndAddedByExactTitle)
{
    GraphicProject project;
    project.write(kState, "main2:R\r\nlast:G");
    const auto file = StateFileOf(project.home() / "Project" / "");
    ScriptedLog log;
    EXPECT_FALSE(IsPictureListed({}, file, "main", log));
    EXPECT_TRUE(IsPictureListed({}, file, "main2", log));
    EXPECT_TRUE(IsPictureListed({}, file, "last", log));
    // A new line starts with the letter R. Without completing the old last line first, the two
    // would run together as "last:Gmain:R".
    EXPECT_TRUE(AddPictureLine(file, "main", log));
    EXPECT_EQ(project.read(kState), "main2:R\r\nlast:G\r\nmain:R\r\n") << "the line end of the last line is added first";
    EXPECT_TRUE(log.shown.empty());
}

TEST(PictureStateFile, AMissingFileIsToldAndNotMade)
{
    GraphicProject project;
    const auto folder = project.home() / "Project" / "";
    ScriptedLog log;
    MarkPictureOpen(folder, StateFileOf(folder), "main", log);
    MarkPictureClosed(folder, StateFileOf(folder), "main", log);
    EXPECT_FALSE(IsPictureListed(folder, StateFileOf(folder), "main", log));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"找不到main", "找不到main", "找不到main"}));
    EXPECT_FALSE(AddPictureLine(StateFileOf(folder), "main", log)) << "nothing is added, silently";
    EXPECT_EQ(log.shown.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(StateFileOf(folder)));
}

TEST(PictureStateFile, TwoEditorsMarkingAtOnceLoseNoLine)
{
    GraphicProject project;
    project.write(kState, "first:G\r\nsecond:G\r\n");
    const auto file = StateFileOf(project.home() / "Project" / "");
    constexpr int kRounds = 60;
    std::vector<pid_t> children;
    for (const char* title : {"first", "second"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Both children rewrite the same file, each changing its own line. If one read the
            // file before the other's write and stored it after, it would put back the other's old
            // letter, so reading and writing must be one exclusive step.
            const PictureStateFile state(file);
            bool ok = true;
            for (int k = 0; k < kRounds; ++k) {
                ok &= state.Mark(title, kPictureOpenLetter) == PictureStateFile::Outcome::Done;
                ok &= state.Mark(title, kPictureClosedLetter) == PictureStateFile::Outcome::Done;
            }
            // Ending on the open letter fixes the result at R for both titles, however the 121
            // marks of each child interleave.
            ok &= state.Mark(title, kPictureOpenLetter) == PictureStateFile::Outcome::Done;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(project.read(kState), "first:R\r\nsecond:R\r\n");
}

TEST(ScreenSizeFile, TwentyBytesOfDigitsAndZeros)
{
    const Bytes b = ScreenSizeBytes(1920, 1080);
    // Each number fills 10 bytes: four digits and six zeros. The length 20 is needed because the
    // text would otherwise end at the first zero, and the literal is split because "\01080" would
    // be read as the octal escape \010 followed by 80.
    const std::string expected("1920\0\0\0\0\0\0" "1080\0\0\0\0\0\0", 20);
    EXPECT_EQ(std::string(b.begin(), b.end()), expected);
    GraphicProject project;
    ASSERT_TRUE(WriteScreenSize(project.graph() / "writeXY.txt", 1280, 1024));
    EXPECT_EQ(project.read("Project/Graph/writeXY.txt"), std::string("1280\0\0\0\0\0\0" "1024\0\0\0\0\0\0", 20));
    EXPECT_FALSE(WriteScreenSize(project.home() / "no" / "writeXY.txt", 1, 1));
}

TEST(ProjectFolder, TheFolderAboveTheGraphFolderHoldingThePicture)
{
    struct Case {
        const char* picture;
        const char* project;
    };
    // A folder counts when its whole name is Graph in any case, so OldGraph and Graphs do not. The
    // last such folder decides, and it need not hold the picture directly:
    // /plant/Graph/sub/main.grap gives /plant/. Without one the result is empty.
    const Case cases[] = {
        {"/plant/Project/Graph/main.grap", "/plant/Project/"},
        {"/plant/OldGraph/Project/Graph/main.grap", "/plant/OldGraph/Project/"},
        {"/plant/Project/GRAPH/pop.wnd", "/plant/Project/"},
        {"/plant/Graph/Project/Graph/main.grap", "/plant/Graph/Project/"},
        {"/plant/Graph/sub/main.grap", "/plant/"},
        {"/plant/pictures/main.grap", ""},
        {"/plant/Graphs/main.grap", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectFolderOf(c.picture), std::filesystem::path(c.project)) << c.picture;
    EXPECT_EQ(PictureTitle("/a/Graph/main.grap"), "main");
    EXPECT_EQ(PictureFileName("/a/Graph/main.grap"), "main.grap");
}

} // namespace
} // namespace dcs::graphics
