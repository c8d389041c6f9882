// The frame's menu (with its keys), toolbar and software-switch programs.
#include "history/editor/parvek_commands.h"

#include <algorithm>

namespace dcs::history {

namespace {

// In each item text the part before the tab is the label and the part after it the key. The letter
// after & is the mnemonic and has to differ from the others of its popup, or it no longer picks
// one item.
constexpr ParvekMenuItem kFile[] = {
    {cmd::kFileSave, "保存(&S)\tCtrl+S"},
    {cmd::kFilePrint, "打印(&P)...\tCtrl+P"},
    {cmd::kFilePrintPreview, "打印预览(&V)"},
    {cmd::kFilePrintSetup, "打印设置(&R)..."},
    {cmd::kAppExit, "退出(&X)"},
};
constexpr ParvekMenuItem kEdit[] = {
    {cmd::kProperties, "属性(&R)...\tAlt+R"},
    {cmd::kAdd, "增加(&A)...\tCtrl+A"},
    {cmd::kDelete, "删除(&D)\tDel"},
    {cmd::kHisStationAddress, "历史站地址(&H)..."},
};
constexpr ParvekMenuItem kView[] = {
    {cmd::kSearchRecord, "搜索记录点位置(&O)...\tCtrl+F"},
    {cmd::kSearchNext, "搜索下一个位置(&N)\tF3"},
    {cmd::kViewToolBar, "工具栏(&T)"},
    {cmd::kViewStatusBar, "状态栏(&S)"},
};
// Each id here has its row in kPrograms; an item added without one makes SoftwareProgramOf return
// null.
constexpr ParvekMenuItem kSwitch[] = {
    {cmd::kSwitchIgnivo, "KR7700启动(&Z)"},  {cmd::kSwitchDatabase, "系统数据库(&D)"},
    {cmd::kSwitchGraphic, "图形组态(&G)"},   {cmd::kSwitchDovo, "DOVO图组态(&S)"},
    {cmd::kSwitchTurvel, "操作员监控(&V)"},  {cmd::kSwitchTrend, "趋势显示(&T)"},
    {cmd::kSwitchAlarm, "报警显示(&A)"},     {cmd::kSwitchProbex, "系统诊断(&I)"},
    {cmd::kSwitchReport, "报表(&R)"},
};
constexpr ParvekMenuItem kHelp[] = {
    {cmd::kHelpTopics, "使用帮助(&H)"},
    {cmd::kAppAbout, "关于 Parvek(&A)..."},
};

// The popups hold only spans over the arrays above, which is why those come first. All of them
// have static storage, so the views stay valid for the whole run.
constexpr ParvekMenuPopup kMenu[] = {
    {"文件(&F)", kFile}, {"编辑(&E)", kEdit}, {"查看(&V)", kView}, {"软件切换(&A)", kSwitch}, {"帮助(&H)", kHelp},
};

constexpr int kToolBar[] = {cmd::kFileSave, cmd::kFilePrint};

// Rows are found by id and not by position, so their order is free. Each executable begins with
// its own backslash, ready to follow a folder name.
constexpr SoftwareProgram kPrograms[] = {
    {cmd::kSwitchIgnivo, "\\Ignivo.exe", "Ignivo.exe"},   {cmd::kSwitchDatabase, "\\Database.exe", "Database.exe"},
    {cmd::kSwitchGraphic, "\\Graphic.exe", "Graphic.exe"}, {cmd::kSwitchDovo, "\\dovo.exe", "dovo.exe"},
    {cmd::kSwitchTurvel, "\\Turvel.exe", "Turvel.exe"},   {cmd::kSwitchTrend, "\\Trend.exe", "Trend.exe"},
    {cmd::kSwitchAlarm, "\\Alarm.exe", "Alarm.exe"},      {cmd::kSwitchProbex, "\\Probex.exe", "Probex.exe"},
    {cmd::kSwitchReport, "\\Tabulo.exe", "Report.exe"},
};

} // namespace

std::span<const ParvekMenuPopup> ParvekMenu() { return kMenu; }
std::span<const int> ParvekToolBar() { return kToolBar; }
std::span<const SoftwareProgram> SoftwarePrograms() { return kPrograms; }

// Searches the table from the front, comparing the id member of each row. The result points into
// the static table, so the caller must not free it; an id that starts no program, such as
// kFileSave, gives null.
const SoftwareProgram* SoftwareProgramOf(int id)
{
    const auto it = std::ranges::find(kPrograms, id, &SoftwareProgram::id);
    return it == std::end(kPrograms) ? nullptr : &*it;
}

} // namespace dcs::history
