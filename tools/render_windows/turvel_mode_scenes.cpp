// Pictures of Turvel's mode buttons in each state the operator can put them in (operating mode,
// point-window mode with the point window off, on and off again, locked), drawn as the main view
// paints them after the presses, and the point window of an analog-output data object.
#include "tools/render_windows/render.h"

#include "graphics/model/type_codes.h"
#include "pointdb/point_database.h"
#include "station/objects/qv_button.h"
#include "station/objects/station_canvas.h"
#include "station/objects/station_display.h"
#include "station/objects/station_object.h"
#include "station/turvel/view_modes.h"
#include "station/ui/point_info.h"
#include "station/ui/point_info_dlg.h"

#include <QPainter>

namespace dcs::render {

namespace {

using namespace dcs::station;

constexpr Color kBackground = 0xC0C0C0;
constexpr int kRowHeight = 50;
constexpr int kLabelWidth = 170;

std::shared_ptr<CQVButton> ModeButton(int left, const std::string& caption, int kind)
{
    auto b = std::make_shared<CQVButton>();
    b->typeCode = graphics::type_code::CQVButton;
    b->shapeRect = b->position = {left, 8, left + 120, 40};
    b->text = caption;
    b->actionKind = kind;
    b->font.height = -14;
    b->faceName = "宋体";
    b->faceColourStored = true; // the mode buttons come from editors that store a face colour
    b->faceColour = kFaceGrey;
    return b;
}

// The four mode buttons after the presses, as the view paints them.
QImage ModeRow(const std::vector<int>& presses)
{
    graphics::DrawObjectList objects{ModeButton(10, "操作方式", button_action::OperateMode),
                                     ModeButton(140, "点窗口方式", button_action::PointWindowMode),
                                     ModeButton(270, "操作锁定", button_action::OperationEnable),
                                     ModeButton(400, "", button_action::PointWindowSwitch)};
    StationDisplay display;
    ViewModeState state;
    ViewModes modes(display.operation, state);
    for (int kind : presses)
        for (const auto& o : objects)
            if (auto* b = dynamic_cast<CQVButton*>(o.get()); b && b->actionKind == kind)
                modes.PressModeButton(*b, objects);
    AttachObjects(objects, display);
    StationCanvas canvas;
    canvas.Resize({530, kRowHeight}, kBackground);
    canvas.Repaint(objects, kBackground);
    return canvas.Image();
}

QImage ModeButtons()
{
    constexpr int O = button_action::OperateMode, P = button_action::PointWindowMode,
                  L = button_action::OperationEnable, T = button_action::PointWindowSwitch;
    const std::pair<const char*, std::vector<int>> states[] = {
        {"操作方式（开始）", {}},       {"点窗口方式", {P}},         {"点窗口开", {P, T}},
        {"点窗口关", {P, T, T}},        {"回到操作方式", {P, T, O}}, {"操作锁定", {L}},
        {"锁定后解锁", {L, L}},
    };
    QImage image(kLabelWidth + 530, kRowHeight * static_cast<int>(std::size(states)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(QFont("宋体", 11));
    int y = 0;
    for (const auto& [label, presses] : states) {
        p.drawText(QRect(8, y, kLabelWidth - 8, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(label));
        p.drawImage(kLabelWidth, y, ModeRow(presses));
        y += kRowHeight;
    }
    return image;
}

QImage OutputPointWindow()
{
    PointDatabase db;
    auto ao = std::make_shared<CDataAO>();
    ao->m_station = 1;
    ao->m_pointNumber = 2;
    ao->m_tag = "AO-0002";
    ao->m_description = "给水阀开度指令";
    ao->m_cardNumber = 4;
    db.listDataAO.AddTail(ao);
    ui::CPointInfoDlg d;
    d.info = ui::LookUpPointInfo(db, false, 3, 1, 2, "AO-0002");
    d.OnInitDialog();
    return framed(d);
}

} // namespace

std::vector<Scene> turvelModeScenes()
{
    return {
        {"turvel_mode_buttons", ModeButtons},
        {"turvel_point_window_output", OutputPointWindow},
    };
}

} // namespace dcs::render
