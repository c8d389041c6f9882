// The frame's tables as the user reads them: menu 128 (with its keys, no new or open key), the toolbar
// and the software switch with the command line each program is started with.
#include "history/editor/parvek_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dcs::history {
namespace {

// Compares the frame's command tables with literal lists, so that a changed id, text, key or order
// shows up as a difference. The menu is flattened into one list, each popup's text followed by its
// items as id and text. The programs are joined in the same way from id, executable and command
// line.
TEST(ParvekCommandsTest, MenuItemsReadAsTheyShould)
{
    std::vector<std::string> shown;
    for (const auto& popup : ParvekMenu()) {
        shown.emplace_back(popup.text);
        for (const auto& item : popup.items)
            shown.push_back(std::to_string(item.id) + " " + std::string(item.text));
    }
    const std::vector<std::string> expected = {
        "文件(&F)", "57603 保存(&S)\tCtrl+S", "57607 打印(&P)...\tCtrl+P", "57609 打印预览(&V)",
        "57606 打印设置(&R)...", "57665 退出(&X)",
        "编辑(&E)", "32777 属性(&R)...\tAlt+R", "32773 增加(&A)...\tCtrl+A", "32774 删除(&D)\tDel",
        "32780 历史站地址(&H)...",
        "查看(&V)", "32782 搜索记录点位置(&O)...\tCtrl+F", "32783 搜索下一个位置(&N)\tF3", "59392 工具栏(&T)",
        "59393 状态栏(&S)",
        "软件切换(&A)", "32875 KR7700启动(&Z)", "32779 系统数据库(&D)", "32862 图形组态(&G)", "32863 DOVO图组态(&S)",
        "32870 操作员监控(&V)", "32871 趋势显示(&T)", "32872 报警显示(&A)", "32873 系统诊断(&I)", "32874 报表(&R)",
        "帮助(&H)", "57670 使用帮助(&H)", "57664 关于 Parvek(&A)..."};
    EXPECT_EQ(shown, expected);
}

TEST(ParvekCommandsTest, ToolbarAndSoftwareSwitch)
{
    // The two iterators come from separate calls, so ParvekToolBar must refer to the same lasting
    // table each time.
    EXPECT_EQ(std::vector<int>(ParvekToolBar().begin(), ParvekToolBar().end()), (std::vector<int>{57603, 57607}));

    std::vector<std::string> programs;
    for (const auto& p : SoftwarePrograms())
        programs.push_back(std::to_string(p.id) + " " + std::string(p.executable) + " " + std::string(p.commandLine));
    // The executable and the command line are listed separately because they need not agree: 32874
    // starts Tabulo.exe with the command line Report.exe.
    EXPECT_EQ(programs, (std::vector<std::string>{
                            "32875 \\Ignivo.exe Ignivo.exe", "32779 \\Database.exe Database.exe",
                            "32862 \\Graphic.exe Graphic.exe", "32863 \\dovo.exe dovo.exe",
                            "32870 \\Turvel.exe Turvel.exe", "32871 \\Trend.exe Trend.exe",
                            "32872 \\Alarm.exe Alarm.exe", "32873 \\Probex.exe Probex.exe",
                            "32874 \\Tabulo.exe Report.exe"}));
    // Must be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(SoftwareProgramOf(32874), nullptr);
    EXPECT_EQ(SoftwareProgramOf(32874)->commandLine, "Report.exe");
    // 57603 is a valid menu id, but it starts no program, so the lookup gives null.
    EXPECT_EQ(SoftwareProgramOf(57603), nullptr);
}

} // namespace
} // namespace dcs::history
