// PelmonB's numeric keypad `CKeypadDlg` (dialog 134 "数字键盘："): edit 1001 under "输入数字：", the
// digit keys, ".", "-" and "清除", OK and Cancel. The keys work on what the edit shows, as every
// keypad's do; OK takes the edit's content. Set-points, user numbers and passwords (masked) are
// typed on it.
#pragma once

#include "station/ui/keypad_base.h"

namespace dcs::station::pelmonb {

inline constexpr int kKeypadDialogId = 134;
inline constexpr int kKeypadClearId = 1000;
inline constexpr int kKeypadEditId = 1001;
inline constexpr int kKeypadMinusId = 1002;
inline constexpr int kKeypadPointId = 1004;
// The keys "0" to "9".
inline constexpr int kKeypadDigitIds[10] = {1003, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013};

class CKeypadDlg : public ui::KeypadDialog {
public:
    explicit CKeypadDlg(QWidget* parent = nullptr);
};

} // namespace dcs::station::pelmonb
