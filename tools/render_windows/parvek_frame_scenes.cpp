// Scenes of Parvek's main window: the tree with each kind of list, the menus, the about box, the
// print preview, and pages 1 and 2 of a printed report, on a document of their own.
#include "tools/render_windows/render.h"

#include "history/editor/parvek_prompter.h"
#include "history/editor/ui/about_dlg.h"
#include "history/editor/ui/main_frame.h"
#include "history/editor/ui/parvek_view.h"
#include "history/editor/ui/report_printer.h"
#include "history/editor/ui/tree_view.h"
#include "platform/log/log.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace dcs::render {

namespace {

using namespace dcs::history;

// Gives every prompt the answer Ok at once, so no modal question can stop a scene that runs with
// no user present.
struct SilentPrompter : ParvekPrompter {
    Answer Ask(const Prompt&) override { return Answer::Ok; }
};

// Drops each message, so nothing the frame logs can open a window or change the picture.
struct SilentLog : Log {
    void Show(const Message&) override {}
};

// Appends one point record to a typed list. Only the fields set here differ from the record's
// defaults, and the list shares ownership of the record through the shared_ptr.
template <class T>
void addPoint(CTypedObList<T>& list, std::int32_t number, std::int32_t station, const char* tag, const char* desc,
              std::int32_t card = 0, std::int32_t channel = 0)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_station = station;
    p->m_tag = tag;
    p->m_description = desc;
    // For a T without m_cardNumber this branch is discarded at compile time, so one template
    // serves every record type, and card and channel are then dropped silently. A type that has
    // m_cardNumber must have m_word1 too, as only the first is tested.
    if constexpr (requires { p->m_cardNumber; }) {
        p->m_cardNumber = card;
        p->m_word1 = channel;
    }
    list.AddTail(p);
}

// Builds an hour or day statistic. The enums are cast because the record keeps both codes as plain
// 32-bit integers.
template <class Record>
std::shared_ptr<Record> statistic(const char* name, const char* desc, HistoryPointKind kind, StatisticCode code)
{
    auto r = std::make_shared<Record>();
    r->m_strName = name;
    r->m_strDesc = desc;
    r->m_nType = static_cast<std::int32_t>(kind);
    r->m_nCalcType = static_cast<std::int32_t>(code);
    return r;
}

// A document with a few records of every kind, held in memory (no files), and its main window.
struct ParvekFrameScene {
    // Declared first and so destroyed last: DCS_REGISTRY names a path inside this folder, and
    // QTemporaryDir deletes the folder in its destructor.
    QTemporaryDir dir;
    ParvekApp app;
    SilentPrompter prompter;
    SilentLog log;
    // Must stay below app and prompter, because members are constructed in declaration order and
    // the document is built from both.
    CParvekDoc doc{app, prompter};
    // Held by pointer so that the window can be created after the document is filled and destroyed
    // before the environment variable is cleared.
    std::unique_ptr<CMainFrame> frame;

    ParvekFrameScene()
    {
        ::setenv("DCS_REGISTRY", qPrintable(dir.filePath("registry")), 1);
        PointDatabase& db = doc.StationDatabase();
        // Every point added below belongs to one of these three stations.
        for (const std::int32_t station : {1, 9, 50}) {
            auto node = std::make_shared<CNodeProp>();
            node->m_station = station;
            db.listNodeProp.AddTail(node);
        }
        // Equals the number of nodes appended above, so a change to the station list needs the
        // same change here.
        db.recordCounts[0] = 3;
        // Point numbers run through each list and not through each station: the AI points are 1, 2
        // and 3 although the third sits on station 9. The last two arguments are card and channel.
        addPoint(db.listDataAI, 1, 1, "AI01", "1号给水泵出口压力", 3, 1);
        addPoint(db.listDataAI, 2, 1, "AI02", "2号给水泵出口压力", 3, 2);
        addPoint(db.listDataAI, 3, 9, "FW_FLOW_MAIN", "主给水流量", 12, 5);
        addPoint(db.listDataDI, 1, 9, "DI0901", "1号磨煤机运行", 4, 1);
        addPoint(db.listDataDI, 2, 9, "DI0902", "1号磨煤机跳闸", 4, 2);
        addPoint(db.listDataDI, 3, 1, "DI01", "1号给水泵运行", 6, 1);
        // Runs after the three DI points are in the list; one appended later would keep its
        // default m_word4.
        for (const auto& di : db.listDataDI)
            di->m_word4 = 1;
        addPoint(db.listDataAM, 1, 50, "AM50", "外部负荷指令");

        HistoryDefinitions& d = doc.Definitions();
        // The tuples must all have the same type for the list to deduce, so a band has to be a
        // double literal: 1 in place of 1.0 would not compile. Each name is the tag of a point
        // added above.
        for (const auto& [name, desc, kind, band] :
             {std::tuple{"AI01", "1号给水泵出口压力", HistoryPointKind::AI, 0.01},
              std::tuple{"FW_FLOW_MAIN", "主给水流量", HistoryPointKind::AI, 0.005},
              std::tuple{"DI01", "1号给水泵运行", HistoryPointKind::DI, 0.01},
              std::tuple{"AM50", "外部负荷指令", HistoryPointKind::AM, 0.02}}) {
            auto r = std::make_shared<CNomalStyle>(band);
            r->m_strName = name;
            r->m_strDesc = desc;
            r->m_nType = static_cast<std::int32_t>(kind);
            d.m_NormalList.AddTail(r);
        }
        d.m_HourList.AddTail(statistic<CHourStyle>("AI01", "", HistoryPointKind::AI, StatisticCode::Average));
        d.m_HourList.AddTail(statistic<CHourStyle>("DI0901", "", HistoryPointKind::DI, StatisticCode::ChangesTo1));
        d.m_DayList.AddTail(statistic<CDayStyle>("AI02", "", HistoryPointKind::AI, StatisticCode::Maximum));
        d.m_DayList.AddTail(statistic<CDayStyle>("FW_FLOW_MAIN", "", HistoryPointKind::AI, StatisticCode::Sum));
        // Both groups share triggers and items, and differ in number, description and the m_nAfter
        // of their items.
        for (const auto& [number, desc] : {std::pair{1, "给水泵跳闸"}, std::pair{2, "磨煤机跳闸"}}) {
            auto g = std::make_shared<CMemStyle>();
            g->m_nGroup = number;
            g->m_strDesc = desc;
            // Has to agree with the two names and two values assigned next.
            g->m_nTrigCount = 2;
            g->m_strTrigName = {"DI0902", "DI01"};
            g->m_nTrigValue = {1, 0};
            for (const char* item : {"AI01", "AI02", "FW_FLOW_MAIN"}) {
                auto i = std::make_shared<CMemGroup>();
                i->m_strName = item;
                i->m_nInterval = 10;
                i->m_nBefore = 50;
                // Group 1 gets 50 and group 2 gets 100, so a picture of the items shows which
                // group was selected.
                i->m_nAfter = number == 1 ? 50 : 100;
                g->m_pItemList->AddTail(i);
            }
            d.m_MemList.AddTail(g);
        }
        // Kept equal to the number of groups appended by the loop above.
        d.m_nMemCount = 2;
        d.m_strSOEName = {"DI0901", "DI0902"};

        // Created last, when the document already holds its records, so the window never starts on
        // an empty document.
        frame = std::make_unique<CMainFrame>(doc, log);
        frame->OnCreate();
        frame->resize(960, 560);
        frame->showNormal();
    }
    ~ParvekFrameScene()
    {
        // Members are destroyed only after this body ends, so without the explicit reset the frame
        // would still exist when DCS_REGISTRY is removed.
        frame.reset();
        ::unsetenv("DCS_REGISTRY");
    }
};

// Returns a scene whose function builds a new document and window on each call, so no selection
// carries over to another picture. The captures are by value because the function runs after this
// one has returned.
Scene frameScene(const char* name, RecordKind kind, std::int32_t group = 0)
{
    return {name, [kind, group] {
                ParvekFrameScene scene;
                scene.frame->Tree()->SelectKindNode(kind, group);
                // Selects the first row for every kind but Normal. The item is used without a null
                // check, so each of these kinds needs at least one record in the document.
                if (kind != RecordKind::Normal)
                    scene.frame->View()->topLevelItem(0)->setSelected(true);
                return framed(*scene.frame);
            }};
}

// A page of the report on an A4 sheet at 96 dots per inch: 50 normal records, two pages.
Scene reportPage(const char* name, int page)
{
    return {name, [page] {
                ParvekFrameScene scene;
                std::vector<std::vector<std::string>> rows;
                // Cards hold 16 channels here: row 0 is card 3 channel 1, row 15 card 3 channel
                // 16, row 16 card 4 channel 1, and row 49 card 6 channel 2. Each row has six
                // cells, matching the six headings and six widths below.
                for (int i = 0; i < 50; ++i)
                    rows.push_back({"AI01_" + std::to_string(100 + i), "1号机组给水系统测点 " + std::to_string(i + 1),
                                    "1", std::to_string(3 + i / 16), std::to_string(1 + i % 16), "1.000000"});
                // A4 is 210 x 297 mm, and 210 / 25.4 x 96 gives 793.7 while 297 / 25.4 x 96 gives
                // 1122.5, both rounded up.
                const int width = 794, height = 1123, dpi = 96;
                // The rows are passed in directly instead of being taken from the view, and the
                // closing date is a constant, so the input is the same on every run.
                const ReportJob job =
                    MakeReportJob(scene.doc, RecordKind::Normal, rows,
                                  {"点名", "说明", "站号", "卡件号", "通道", "不灵敏区(%)"}, {80, 140, 50, 50, 50, 90},
                                  width, height, dpi, dpi, {2026, 12, 14});
                QImage image(width, height, QImage::Format_RGB32);
                // A new QImage has undefined pixels, so the sheet must be filled before anything
                // is drawn.
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::TextAntialiasing);
                DrawReportPage(painter, BuildReportPage(scene.doc, job, page), dpi, dpi);
                return image;
            }};
}

// Needs a whole scene although neither tree nor list is shown, because the menu bar belongs to the
// frame.
QImage menus()
{
    ParvekFrameScene scene;
    std::vector<QImage> pictures = openedMenus(*scene.frame->menuBar());
    return menusUnderBar(scene.frame->menuBar()->grab().toImage(), pictures, 1);
}

QImage preview()
{
    ParvekFrameScene scene;
    // Comes before the preview, since the job is made from whatever the view holds when painting
    // is requested.
    scene.frame->Tree()->SelectKindNode(RecordKind::RecallGroups, 0);
    // The frame is its parent, yet the dialog lives on the stack: declared after the scene, it is
    // destroyed first, so the parent never tries to delete it.
    QPrintPreviewDialog dialog(&scene.frame->Printer(), scene.frame.get());
    // Connected before the dialog is shown, as the preview gets its pages only through this
    // signal. Each request makes the job anew for the printer it is given.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        PrintReport(*p, scene.doc, scene.frame->View()->MakeJob(*p));
    });
    dialog.resize(900, 700);
    return framed(dialog);
}

} // namespace

std::vector<Scene> parvekFrameScenes()
{
    return {
        frameScene("parvek_frame_normal", RecordKind::Normal),
        frameScene("parvek_frame_hour", RecordKind::Hour),
        frameScene("parvek_frame_day", RecordKind::Day),
        frameScene("parvek_frame_recall_groups", RecordKind::RecallGroups),
        frameScene("parvek_frame_recall_items", RecordKind::RecallItems, 2),
        frameScene("parvek_frame_soe", RecordKind::Soe),
        {"parvek_menus", menus},
        {"parvek_about",
         [] {
             // Needs no document, so this scene skips the fixture.
             CAboutDlg dialog;
             return framed(dialog);
         }},
        {"parvek_print_preview", preview},
        reportPage("parvek_report_page1", 1),
        reportPage("parvek_report_page2", 2),
    };
}

} // namespace dcs::render
