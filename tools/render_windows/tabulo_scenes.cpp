// Scenes of Tabulo's windows: the main window and its menus, the four management dialogs, the
// eight property dialogs and the about box, on a project folder of their own.
#include "tools/render_windows/render.h"

#include "history/defs/history_definitions.h"
#include "platform/log/log.h"
#include "platform/ui/about_box.h"
#include "pointdb/point_database.h"
#include "reports/ui/main_frame.h"
#include "reports/ui/manage_dlgs.h"
#include "reports/ui/report_prop_dlg.h"
#include "reports/ui/tabulo_texts.h"
#include "reports/ui/tabulo_view.h"

#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace dcs::render {

namespace {

using namespace dcs::reports;

// Grabs the windows of a report program working on a temporary project folder. Constructing a
// TabuloScene writes the templates, history definitions and point database to disk and fills the
// report list in memory; its context then ties list, log and folder together for the windows.
// Scenes that need the project make their own TabuloScene before the window, so it outlives the
// window and changes in one scene cannot reach another. The log drops its messages, and the about
// box does without a project.
struct SilentLog : Log {
    void Show(const Message&) override {}
};

// A project with templates, history definitions and the station database, and a report list.
struct TabuloScene {
    // Member order matters: `home` reads the path of `dir`, and `ctx` is built from `doc`, `log`
    // and `home`. Destruction runs in reverse, so the folder is removed after everything that uses
    // it.
    QTemporaryDir dir;
    std::filesystem::path home{dir.path().toStdString()};
    SilentLog log;
    CTabuloDoc doc;
    TabuloContext ctx{doc, log, home};
    IReportBuilder builder;

    TabuloScene()
    {
        // Made first, because an ofstream creates files but not the folders above them.
        std::filesystem::create_directories(home / "Project" / "Tabulo" / "Templates");
        for (const char* name : {"值报模板.xltx", "日报模板.xltx", "月报模板.xlt", "追忆报表.xltx"})
            std::ofstream(home / "Project" / "Tabulo" / "Templates" / name) << "x";
        history::HistoryDefinitions defs;
        defs.m_strHisStationIP = "192.168.1.5";
        // Each name goes into both the normal and the hour list, so either list offers the same
        // three points.
        for (const auto& [name, desc] : {std::pair{"AI01", "1号给水泵出口压力"}, std::pair{"FW_FLOW_MAIN", "主给水流量"},
                                         std::pair{"DI01", "1号给水泵运行"}}) {
            auto normal = std::make_shared<history::CNomalStyle>(0.01);
            normal->m_strName = name;
            normal->m_strDesc = desc;
            defs.m_NormalList.AddTail(normal);
            auto hour = std::make_shared<history::CHourStyle>();
            hour->m_strName = name;
            hour->m_strDesc = desc;
            defs.m_HourList.AddTail(hour);
        }
        for (const auto& [number, desc] : {std::pair{1, "给水泵跳闸"}, std::pair{2, "磨煤机跳闸"}}) {
            auto group = std::make_shared<history::CMemStyle>();
            group->m_nGroup = number;
            group->m_strDesc = desc;
            defs.m_MemList.AddTail(group);
        }
        // `defs` ends with this constructor, so the windows can reach these definitions only
        // through the file under `home`.
        history::WriteHistoryDefinitions(defs, history::historyDefinitionsPath(home));
        PointDatabase db;
        // AI01 is the only point in the database; the other two history names have no record, and
        // so no unit, there.
        auto ai = std::make_shared<CDataAI>();
        ai->m_pointNumber = 1;
        ai->m_tag = "AI01";
        ai->m_unit = "MPa";
        db.listDataAI.AddTail(ai);
        savePointDatabase(db, home / "Project" / "DataBase" / "Rdb_e.rdb");

        // Built by hand because it takes three points of its own; the loop below gives the other
        // reports one point at most.
        auto shift = std::make_shared<CReliefForm>();
        shift->m_strFormName = "机组值报";
        shift->m_strTemplate = "值报模板";
        shift->m_nDataMode = 0;
        shift->AddPoint("AI01", "1号给水泵出口压力", "MPa", 1, 0);
        shift->AddPoint("FW_FLOW_MAIN", "主给水流量", "t/h", 3, 0);
        shift->AddPoint("DI01", "1号给水泵运行", "", 7, 4);
        doc.m_FormList.AddTail(shift);
        // Together with the shift report this list must cover every kind, since propertyScene
        // looks for a report of each and uses it without a fallback. Day appears twice, so one
        // kind has more than one report.
        for (const auto& [kind, name] : {std::pair{ReportKind::Day, "机组日报"}, std::pair{ReportKind::Day, "锅炉日报"},
                                         std::pair{ReportKind::Month, "机组月报"}, std::pair{ReportKind::Year, "机组年报"},
                                         std::pair{ReportKind::Current, "即时参数"}, std::pair{ReportKind::Memory, "跳闸追忆"},
                                         std::pair{ReportKind::Soe, "SOE记录"}, std::pair{ReportKind::System, "系统事件"}}) {
            auto form = NewReportDefinition(kind);
            form->m_strFormName = name;
            form->m_strTemplate = kind == ReportKind::Memory ? "追忆报表" : "日报模板";
            if (auto* points = dynamic_cast<ReportPointList*>(form.get()))
                points->AddPoint("AI01", "1号给水泵出口压力", "MPa", 1, 0);
            // The casts sort the kinds: a report without a point list or without a recall group
            // yields null and skips that step.
            if (auto* recall = dynamic_cast<CMemoryForm*>(form.get())) {
                // Number and text match the first recall group written to the history definitions
                // above.
                recall->m_nMemGroup = 1;
                recall->m_strMemGroup = "给水泵跳闸";
            }
            doc.m_FormList.AddTail(form);
        }
    }
};

// Creates the main window by calling OnCreate directly, then returns either the framed window or
// its menu bar with all the popups in one row beneath.
QImage frameImage(bool menus)
{
    TabuloScene scene;
    CMainFrame frame(scene.ctx, scene.builder);
    frame.OnCreate();
    frame.resize(800, 500);
    frame.showNormal();
    if (!menus)
        return framed(frame);
    return menusUnderBar(frame.menuBar()->grab().toImage(), openedMenus(*frame.menuBar()), 1);
}

// Selects the first child under the second top-level item. The tree must already be filled, with
// at least two top-level items and a child under the second, because the pointers are used
// unchecked.
void selectFirstReport(QTreeWidget& tree)
{
    tree.expandAll();
    QTreeWidgetItem* item = tree.topLevelItem(1)->child(0);
    tree.setCurrentItem(item);
    item->setSelected(true);
}

// The name is worked out at once from the dialog's resource and class name, but the project and
// dialog are made only when the picture is. The lambda captures just the kind, so it holds no
// reference to anything local.
Scene propertyScene(ReportKind kind)
{
    const PropertyDialogShape& shape = propertyDialogShape(kind);
    // The length is passed along, so the class name need not end in a null character.
    return {QString("tabulo_%1_%2").arg(shape.resource).arg(QString::fromUtf8(shape.className.data(), shape.className.size())),
            [kind] {
                TabuloScene scene;
                CForm* form = nullptr;
                for (const auto& f : scene.doc.m_FormList)
                    if (f->kind() == kind) {
                        // The first match wins: for Day that is 机组日报, not 锅炉日报.
                        form = f.get();
                        break;
                    }
                const auto dlg = MakePropertyDialog(scene.ctx, kind, HandOver(*form));
                return framed(*dlg);
            }};
}

} // namespace

std::vector<Scene> tabuloScenes()
{
    std::vector<Scene> scenes = {
        {"tabulo_frame", [] { return frameImage(false); }},
        {"tabulo_menus", [] { return frameImage(true); }},
        {"tabulo_130_COverviewDlg",
         [] {
             TabuloScene scene;
             COverviewDlg dlg(scene.ctx);
             selectFirstReport(*dlg.Tree());
             return framed(dlg);
         }},
        {"tabulo_139_CAddReportDlg",
         [] {
             TabuloScene scene;
             CAddReportDlg dlg(scene.ctx);
             // None of the sample reports has this name, so it reads as a new entry.
             dlg.NameEdit()->setText(QString::fromUtf8("锅炉月报"));
             return framed(dlg);
         }},
        {"tabulo_140_CSelectReportDlg",
         [] {
             TabuloScene scene;
             CSelectReportDlg dlg(scene.ctx);
             selectFirstReport(*dlg.Tree());
             return framed(dlg);
         }},
        {"tabulo_141_CSelectPointDlg",
         [] {
             TabuloScene scene;
             CSelectPointDlg dlg(scene.ctx, "机组值报", RecordList::Hour);
             // Opens the branches so that the points show in the picture and not just the top
             // level.
             dlg.Tree()->expandAll();
             return framed(dlg);
         }},
        {"tabulo_100_about",
         [] {
             ui::AboutBox about(TabuloIcon(), QString::fromUtf8(kAboutCaption), QString::fromUtf8(kAboutVersion));
             return framed(about);
         }},
    };
    // Walks the codes from 0 up to System, which relies on the kinds being numbered without gaps
    // and System being the last. A kind added to that range also needs a report in TabuloScene.
    for (std::int32_t code = 0; code <= static_cast<std::int32_t>(ReportKind::System); ++code)
        scenes.push_back(propertyScene(static_cast<ReportKind>(code)));
    return scenes;
}

} // namespace dcs::render
