// Scenes of Parvek's dialogs: each record dialog adding and editing, the trigger list of a recall
// group, the station database browser in its modes, and the address and search dialogs, on a
// small station database of their own.
#include "tools/render_windows/render.h"

#include "history/editor/ui/message_box_prompter.h"
#include "history/editor/ui/point_browse_dlg.h"
#include "history/editor/ui/recall_group_dlg.h"
#include "history/editor/ui/record_dlgs.h"
#include "history/editor/ui/small_dlgs.h"

#include <functional>
#include <memory>

namespace dcs::render {

namespace {

using namespace dcs::history;

// Appends one point record with its number, station, tag and description; all other fields keep
// their defaults.
template <class T>
void addPoint(CTypedObList<T>& list, std::int32_t number, std::int32_t station, const char* tag, const char* desc)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_station = station;
    p->m_tag = tag;
    p->m_description = desc;
    list.AddTail(p);
}

// A document over stations 1, 9 and 50 without files: the dialogs read only its station database.
struct ParvekScene {
    // The order of these members matters: the document is constructed from app and prompter, so
    // both must come before it and outlive it.
    ParvekApp app;
    MessageBoxPrompter prompter;
    CParvekDoc doc{app, prompter};

    ParvekScene()
    {
        PointDatabase& db = doc.StationDatabase();
        // Station 2 gets a node but no point, so the database also contains a station with nothing
        // to list.
        for (const std::int32_t station : {1, 2, 9, 50}) {
            auto node = std::make_shared<CNodeProp>();
            node->m_station = station;
            db.listNodeProp.AddTail(node);
        }
        // Equals the four nodes appended above and has to follow any change to that list.
        db.recordCounts[0] = 4;
        // The tags in this block are used by the scenes below to preset dialogs, so renaming one
        // here means changing the scenes that name it.
        addPoint(db.listDataAI, 1, 1, "AI01", "1号给水泵出口压力");
        addPoint(db.listDataAI, 2, 1, "AI02", "2号给水泵出口压力");
        addPoint(db.listDataAI, 3, 1, "FW_FLOW_MAIN", "主给水流量");
        addPoint(db.listDataDI, 1, 9, "DI0901", "1号磨煤机运行");
        addPoint(db.listDataDI, 2, 9, "DI0902", "1号磨煤机跳闸");
        addPoint(db.listDataDI, 3, 9, "DI0903", "2号磨煤机运行");
        addPoint(db.listDataDI, 4, 1, "DI01", "1号给水泵运行");
        // Gives DI0903 the value 0 and the other three DI points 1, so the list holds both cases.
        // The choice goes by tag: if DI0903 were renamed, every point would get 1.
        for (const auto& di : db.listDataDI)
            di->m_word4 = di->m_tag != "DI0903" ? 1 : 0;
        // The only DO point; the digital day record scene refers to it.
        addPoint(db.listDataDO, 1, 1, "DO01", "1号给水泵启动");
        // The only point of station 50, the station that the external browse scene starts from.
        addPoint(db.listDataAM, 1, 50, "AM50", "外部负荷指令");
    }
};

// A dialog made by `make` on a fresh scene, then framed.
template <class Dialog>
Scene dialogScene(const char* name, std::function<void(Dialog&)> set,
                  std::function<std::unique_ptr<Dialog>(CParvekDoc&)> make)
{
    // Both functions are captured by value because the scene runs after this call has returned.
    // Each run builds its own document, so what `make` writes into it cannot reach another scene.
    // The dialog is declared after the scene and is therefore destroyed while its document still
    // exists.
    return {name, [set, make] {
                ParvekScene scene;
                auto dialog = make(scene.doc);
                // An empty std::function converts to false, and calling one would throw, so a
                // scene passes {} when its dialog needs no preset. The functions that are passed
                // call OnInitDialog themselves once their fields are set.
                if (set)
                    set(*dialog);
                return framed(*dialog);
            }};
}

// Factory for dialogs whose constructor takes the document alone. Dialog cannot be deduced and
// must be named at the call; dialogs that need a second argument, such as a browse mode, bring
// their own lambda.
template <class Dialog>
std::function<std::unique_ptr<Dialog>(CParvekDoc&)> plain()
{
    return [](CParvekDoc& doc) { return std::make_unique<Dialog>(doc); };
}

} // namespace

// Lists the dialog scenes. State reaches a dialog in two ways: through its own fields, set after
// construction and before OnInitDialog, or through the document, written before the dialog is
// constructed. Nothing is built until a scene's function is called.
std::vector<Scene> parvekScenes()
{
    return {
        dialogScene<CNormalRecordDlg>("parvek_normal_record",
                                      [](CNormalRecordDlg& d) {
                                          // Only the name is preset; the rest of the point keeps
                                          // its defaults, unlike the digital scene below, which
                                          // assigns the whole point.
                                          d.m_point.m_strName = "AI01";
                                          d.OnInitDialog();
                                      },
                                      plain<CNormalRecordDlg>()),
        dialogScene<CNormalRecordDlg>("parvek_normal_record_digital",
                                      [](CNormalRecordDlg& d) {
                                          // Replaces the whole point, so the values must follow
                                          // the member order of its type. DI01 is a point of
                                          // station 1 in the fixture.
                                          d.m_point = {true, 1, {}, 4, "DI01"};
                                          d.OnInitDialog();
                                      },
                                      plain<CNormalRecordDlg>()),
        dialogScene<CHourDayRecordDlg>("parvek_hour_record", {},
                                       [](CParvekDoc& doc) { return std::make_unique<CHourDayRecordDlg>(doc, false); }),
        dialogScene<CHourDayRecordDlg>("parvek_day_record_digital",
                                       [](CHourDayRecordDlg& d) {
                                           // DO01 exists in the fixture on station 1. The
                                           // calculation type is set next to it, before
                                           // OnInitDialog, so that initialisation finds both.
                                           d.m_point = {true, 1, {}, 5, "DO01"};
                                           d.m_nCalcType = 7;
                                           d.OnInitDialog();
                                       },
                                       [](CParvekDoc& doc) { return std::make_unique<CHourDayRecordDlg>(doc, true); }),
        dialogScene<CRecallItemDlg>("parvek_recall_item", {}, plain<CRecallItemDlg>()),
        dialogScene<CTriggerPointDlg>("parvek_trigger_point",
                                      [](CTriggerPointDlg& d) {
                                          // Names a DI point of the fixture, and the value is
                                          // written out as 0 so the picture does not depend on the
                                          // dialog's default.
                                          d.m_point.m_strName = "DI0902";
                                          d.m_nValue = 0;
                                          d.OnInitDialog();
                                      },
                                      plain<CTriggerPointDlg>()),
        dialogScene<CRecallGroupDlg>("parvek_recall_group",
                                     [](CRecallGroupDlg& d) {
                                         d.m_bProperties = true;
                                         d.m_nGroup = 3;
                                         d.m_strDesc = "磨煤机跳闸追忆";
                                         // A temporary record that serves only to build the
                                         // TriggerList; it is not added to the document.
                                         CMemStyle group;
                                         // Must match the three names and three values that
                                         // follow.
                                         group.m_nTrigCount = 3;
                                         // The third name is 34 characters long and belongs to no
                                         // point of the fixture; it shows how the list copes with
                                         // a name far longer than DI01.
                                         group.m_strTrigName = {"DI0902", "DI01", "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES"};
                                         group.m_nTrigValue = {1, 0, 1};
                                         // Built after the group's count, names and values are
                                         // complete, and before OnInitDialog.
                                         d.m_triggers = TriggerList(group);
                                         d.OnInitDialog();
                                     },
                                     plain<CRecallGroupDlg>()),
        dialogScene<CPointBrowseDlg>("parvek_point_browse", {},
                                     [](CParvekDoc& doc) {
                                         // Written before the dialog is constructed, so the
                                         // remembered place is there from the start. DI0902 is a
                                         // point of station 9.
                                         doc.BrowseMemory() = {9, 4, "DI0902"};
                                         return std::make_unique<CPointBrowseDlg>(doc, BrowseMode::AllKinds);
                                     }),
        dialogScene<CPointBrowseDlg>("parvek_point_browse_soe", {},
                                     [](CParvekDoc& doc) {
                                         // Starts from the same station as the scene above but
                                         // with no remembered name, and in the mode for SOE
                                         // points.
                                         doc.BrowseMemory() = {9, 4, {}};
                                         return std::make_unique<CPointBrowseDlg>(doc, BrowseMode::SoePoints);
                                     }),
        dialogScene<CPointBrowseDlg>("parvek_point_browse_external", {},
                                     [](CParvekDoc& doc) {
                                         // Station 50 holds just AM50, so this scene covers a
                                         // station with a single point.
                                         doc.BrowseMemory() = {50, 6, {}};
                                         return std::make_unique<CPointBrowseDlg>(doc, BrowseMode::AllKinds);
                                     }),
        dialogScene<CHisStationAddressDlg>("parvek_station_address", {},
                                           [](CParvekDoc& doc) {
                                               // Stored in the definitions first, because the
                                               // dialog is given nothing but the document.
                                               doc.Definitions().m_strHisStationIP = "10.0.0.100";
                                               return std::make_unique<CHisStationAddressDlg>(doc);
                                           }),
        dialogScene<CSearchRecordDlg>("parvek_search_record", {},
                                      [](CParvekDoc& doc) {
                                          // The search text also travels through the document, so
                                          // it has to be set before the dialog is made.
                                          doc.m_strSearch = "AI01";
                                          return std::make_unique<CSearchRecordDlg>(doc);
                                      }),
    };
}

} // namespace dcs::render
