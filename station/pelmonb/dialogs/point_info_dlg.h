// PelmonB's point information dialog `CPointInfoDlg` (dialog 137 "点信息"): fields 1005 to 1016
// (point name, description, data type, station, card, alarm group, alarm level, the four analog
// limits, the digital alarm value) in the group boxes "点信息：", "模拟量报警：" and
// "开关量报警：". It only shows what its caller filled in.
#pragma once

#include "graphics/model/object_list.h"
#include "pointdb/point_database.h"
#include "station/ui/point_info_dlg.h"

#include <functional>

namespace dcs::station::pelmonb {

inline constexpr int kPointInfoDialogId = 137;
inline constexpr int kPointNameId = 1005;
inline constexpr int kDescriptionId = 1006;
inline constexpr int kDataTypeId = 1007;
inline constexpr int kStationId = 1008;
inline constexpr int kCardId = 1009;
inline constexpr int kAlarmGroupId = 1010;
inline constexpr int kAlarmLevelId = 1011;
inline constexpr int kHighLimitId = 1012;
inline constexpr int kHighHighLimitId = 1013;
inline constexpr int kLowLimitId = 1014;
inline constexpr int kLowLowLimitId = 1015;
inline constexpr int kAlarmValueId = 1016;

inline constexpr ui::PointInfoForm kPelmonPointInfoForm{"点信息", kPointNameId, false};

class CPointInfoDlg : public ui::CPointInfoDlg {
public:
    explicit CPointInfoDlg(QWidget* parent = nullptr) : ui::CPointInfoDlg(kPelmonPointInfoForm, parent) {}
};

// The point information of a data or switch object shown modally over `owner`: IDOK (go on) or
// IDCANCEL (stop). Any other object shows nothing and gives IDOK.
int ShowPointInfo(QWidget* owner, const PointDatabase& db, const graphics::CDraw& object);

// How a right click's walk over the objects ended: the dialogs it showed, and whether one was
// cancelled (the walk stopped there) rather than the walk reaching the last object.
struct PointInfoWalk {
    int shown = 0;
    bool cancelled = false;
};

// A right click: for each object of `objects`, head to tail, `hit` is asked (it may refresh the
// object's rectangle first); a data or switch object that it accepts shows its point information,
// one dialog after the other.
PointInfoWalk ShowPointInfoAt(QWidget* owner, const PointDatabase& db, const graphics::DrawObjectList& objects,
                     const std::function<bool(graphics::CDraw&)>& hit);

} // namespace dcs::station::pelmonb
