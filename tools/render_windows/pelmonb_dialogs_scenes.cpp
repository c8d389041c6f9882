// Pictures of PelmonB's small dialogs: the keypad (a value typed on its keys, and a masked
// password), the point information filled from a point list for an AI and a DM point, and the
// picture browser over a project's picture folder.
#include "render.h"

#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "station/pelmonb/dialogs/background_browse_dlg.h"
#include "station/pelmonb/dialogs/keypad_dlg.h"
#include "station/pelmonb/dialogs/point_info_dlg.h"
#include "station/pelmonb/dialogs/point_info_fill.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace dcs::render {

namespace {

using namespace station::pelmonb;

// Enters the text by clicking the dialog's own buttons, so the picture shows what the key handlers
// produce. Masking is switched on before the first key.
QImage keypad(bool masked)
{
    CKeypadDlg k;
    k.SetMasked(masked);
    for (char c : std::string(masked ? "2468" : "-5.2")) {
        // Maps a character to its button: '-' and '.' have their own ids, and a digit indexes the
        // table, so '5' - '0' picks entry 5. Any other character would index outside the table, so
        // the texts may hold only these.
        const int id = c == '-' ? kKeypadMinusId : c == '.' ? kKeypadPointId : kKeypadDigitIds[c - '0'];
        static_cast<QPushButton*>(k.Control(id))->click();
    }
    return framed(k);
}

// Puts both points in the database and lets the flag decide which one the drawn object refers to.
QImage pointInfo(bool digital)
{
    PointDatabase db;
    auto ai = std::make_shared<CDataAI>();
    ai->m_station = 1;
    ai->m_pointNumber = 12;
    ai->m_tag = "AI-0012";
    ai->m_description = "汽包水位";
    ai->m_cardNumber = 2;
    ai->m_alarmGroup = 3;
    ai->m_alarmLevel = 1;
    ai->m_highLimit = 80;
    ai->m_highHighLimit = 120;
    ai->m_lowLimit = -80;
    ai->m_lowLowLimit = -120;
    db.listDataAI.AddTail(ai);
    auto dm = std::make_shared<CDataDM>();
    dm->m_station = 2;
    dm->m_pointNumber = 40;
    dm->m_tag = "DM-0040";
    dm->m_description = "1号给水泵联锁投入";
    dm->m_alarmGroup = 5;
    dm->m_alarmLevel = 2;
    dm->m_alarmValue = 1;
    db.listDataDM.AddTail(dm);
    graphics::CDraw object;
    object.typeCode = digital ? graphics::type_code::CSwitch : graphics::type_code::CData;
    object.pointKind = digital ? 7 : 0;
    // Station and number must match a point added above: 2 and 40 for the DM point, 1 and 12 for
    // the AI point.
    object.station = digital ? 2 : 1;
    object.pointNumber = digital ? 40 : 12;
    object.pointName = digital ? "" : "AI-0012";
    CPointInfoDlg d;
    // If no information is found, a default PointInfo is used and the dialog is still drawn.
    d.info = ObjectPointInfo(db, object).value_or(station::ui::PointInfo{});
    d.OnInitDialog();
    return framed(d);
}

QImage browse()
{
    // Declared before the dialog, so the folder is deleted only after the dialog is gone.
    QTemporaryDir home;
    const std::filesystem::path folder = home.path().toStdString();
    const auto graph = folder / "Project" / "Graph";
    std::filesystem::create_directories(graph);
    // Five .grap files and one .wnd file, so the folder also holds a name with another extension.
    // Each file contains a single byte.
    for (const char* name : {"总貌图.grap", "给水系统.grap", "汽机本体.grap", "锅炉燃烧.grap", "ECS电气.grap", "泵组.wnd"})
        writeFileAtomic(graph / name, std::string_view("x"));
    CBackgroundBrowseDlg d(folder);
    d.OnInitDialog();
    // Rows count from 0, so this is the second entry; it is chosen after OnInitDialog so that
    // initialisation cannot undo it.
    d.List()->setCurrentRow(1);
    return framed(d);
}

} // namespace

// The keypad and point scenes are wrapped in lambdas to fix their flag, while browse takes no
// argument and is passed as it is.
std::vector<Scene> pelmonbDialogsScenes()
{
    return {{"pelmonb_keypad", [] { return keypad(false); }},
            {"pelmonb_keypad_password", [] { return keypad(true); }},
            {"pelmonb_point_info_ai", [] { return pointInfo(false); }},
            {"pelmonb_point_info_dm", [] { return pointInfo(true); }},
            {"pelmonb_background_browse", browse}};
}

} // namespace dcs::render
