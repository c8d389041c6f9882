// The texts of the editor's dialogs: titles, labels, buttons and list entries in one table, so
// that a missing or changed text shows; and where the help topics lead.
#include "history/editor/record_dialog_rules.h"
#include "history/editor/testing/parvek_fixture.h"
#include "history/editor/ui/point_browse_dlg.h"
#include "history/editor/ui/recall_group_dlg.h"
#include "history/editor/ui/record_dlgs.h"
#include "history/editor/ui/small_dlgs.h"
#include "platform/ui/programs.h"

#include "platform/ui/help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTextBrowser>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

namespace dcs::history {
namespace {

using testing::ParvekProject;

// Every text a dialog shows: its title, then the texts of its labels, buttons, group boxes and
// combo entries in creation order.
QStringList textsOf(QWidget& dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (QObject* child : dialog.findChildren<QObject*>()) {
        if (auto* label = qobject_cast<QLabel*>(child))
            texts << label->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(child))
            texts << b->text();
        else if (auto* box = qobject_cast<QGroupBox*>(child))
            texts << box->title();
        else if (auto* combo = qobject_cast<QComboBox*>(child))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    return texts;
}

QStringList utf8(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

TEST(DialogTextsTest, EveryDialogShowsItsTexts)
{
    ParvekProject project("texts");
    auto doc = project.opened();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        QStringList texts;
    };
    const std::vector<Case> cases = {
        {"normal", [&] { return std::make_unique<CNormalRecordDlg>(*doc); },
         utf8({"增加普通记录", "点名:", "浏览...", "记录不灵敏区:", "%", "确定", "取消", "帮助"})},
        {"hour", [&] { return std::make_unique<CHourDayRecordDlg>(*doc, false); },
         utf8({"增加小时记录", "点名:", "浏览...", "计算类型:", "当时值", "平均值", "最大值", "最小值", "累计值", "当时值",
               "跳变次数", "置 1 次数", "置 0 次数", "确定", "取消", "帮助"})},
        {"day", [&] { return std::make_unique<CHourDayRecordDlg>(*doc, true); },
         utf8({"增加日记录", "点名:", "浏览...", "计算类型:", "当时值", "平均值", "最大值", "最小值", "累计值", "当时值",
               "跳变次数", "置 1 次数", "置 0 次数", "确定", "取消", "帮助"})},
        {"item", [&] { return std::make_unique<CRecallItemDlg>(*doc); },
         utf8({"增加追忆记录项", "点名:", "浏览...", "采样时间间隔:", "秒", "触发前的采样点数:", "触发后的采样点数:", "确定",
               "取消", "帮助"})},
        {"trigger", [&] { return std::make_unique<CTriggerPointDlg>(*doc); },
         utf8({"触发点设置", "触发点名:", "浏览...", "触发值", "1", "0", "确定", "取消", "帮助"})},
        {"group", [&] { return std::make_unique<CRecallGroupDlg>(*doc); },
         utf8({"增加追忆记录组", "组号:", "说明:", "触发点", "条件值", "增加", "修改", "删除", "确定", "取消", "帮助"})},
        {"browse", [&] { return std::make_unique<CPointBrowseDlg>(*doc, BrowseMode::AllKinds); },
         utf8({"数据库浏览", "站号：", "变量类型", "模入量", "热电阻", "热电偶", "模出量", "开入量", "开出量", "数值量",
               "逻辑量", "时间量", "可选变量：", "所选变量描述：", "确定", "取消"})},
        {"address", [&] { return std::make_unique<CHisStationAddressDlg>(*doc); },
         utf8({"历史站在管理网段中的地址", ".", ".", ".", "确定", "取消"})},
        {"search", [&] { return std::make_unique<CSearchRecordDlg>(*doc); },
         utf8({"记录点搜索", "请输入点名：", "确定", "取消"})},
    };
    for (const auto& c : cases) {
        auto dialog = c.make();
        EXPECT_EQ(textsOf(*dialog), c.texts) << c.name;
    }
}

TEST(DialogTextsTest, TheKindRadioButtonsCarryTheirControlIds)
{
    ParvekProject project("radio_ids");
    auto doc = project.opened();
    CPointBrowseDlg dlg(*doc, BrowseMode::AllKinds);
    const char* ids[] = {"1193", "1303", "1302", "1194", "1196", "1197", "1201", "1202"};
    const QStringList labels = utf8({"模入量", "热电阻", "热电偶", "模出量", "开入量", "开出量", "数值量", "逻辑量"});
    for (int k = 0; k < 8; ++k) {
        auto* radio = dlg.findChild<QAbstractButton*>(ids[k]);
        ASSERT_NE(radio, nullptr) << ids[k];
        EXPECT_EQ(radio->text(), labels[k]);
    }
}

TEST(DialogTextsTest, HelpTopicsLeadToPagesOfTheHelpFolder)
{
    struct Case {
        const char* topic;
        const char* page;
    };
    for (const Case c : {Case{kHelpNormal, "普通记录.htm"}, Case{kHelpHour, "小时记录.htm"}, Case{kHelpDay, "日记录.htm"},
                         Case{kHelpRecall, "追忆记录.htm"}}) {
        const auto page = ui::helpPage(c.topic);
        ASSERT_TRUE(page) << c.topic;
        EXPECT_EQ(page->filename().string(), c.page);
        EXPECT_EQ(page->parent_path().filename().string(), "Parvek.chm");
        EXPECT_EQ(page->parent_path().parent_path().filename().string(), "帮助");
    }
}

TEST(DialogTextsTest, TheHelpButtonOpensTheTopicOrSaysThatTheHelpFileIsMissing)
{
    ParvekProject project("help");
    const dcs::ui::ScopedProgramsFolder beside(project.folder());
    auto doc = project.opened();
    CNormalRecordDlg dlg(*doc);
    dlg.findChild<QAbstractButton*>("1022")->click();
    ASSERT_EQ(project.prompter.asked().size(), 1u);
    EXPECT_TRUE(project.prompter.asked()[0].message.text.starts_with("找不到帮助文件："));
    EXPECT_NE(project.prompter.asked()[0].message.text.find("普通记录.htm"), std::string::npos);

    const auto page = project.folder() / "帮助" / "Parvek.chm" / "普通记录.htm";
    std::filesystem::create_directories(page.parent_path());
    std::ofstream(page) << "<html><body>普通记录</body></html>";
    project.prompter.clear();
    dlg.findChild<QAbstractButton*>("1022")->click();
    EXPECT_TRUE(project.prompter.asked().empty());
    QTextBrowser* browser = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "helpBrowser")
            browser = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("普通记录")));
    browser->close();
}

} // namespace
} // namespace dcs::history
