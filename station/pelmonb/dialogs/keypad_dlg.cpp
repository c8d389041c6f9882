// PelmonB's keypad, laid out in pixels: the edit over a telephone-style block of keys, OK and
// Cancel at the right.
#include "station/pelmonb/dialogs/keypad_dlg.h"

#include "station/ui/confirm_dlg.h"
#include "station/ui/dialog_controls.h"

#include <QPushButton>

namespace dcs::station::pelmonb {

namespace {

// Lays out the keypad on a grid of equal keys and connects each key to the handler that works on
// the edit. The digits, point and minus fill three columns; a wider fourth column holds OK, Cancel
// and the clear key.
constexpr int kKeyWidth = 52, kKeyHeight = 40, kGap = 6, kLeft = 12, kTop = 64;
constexpr int kWidth = 4 * kLeft + 4 * kKeyWidth + 2 * kGap;
constexpr int kHeight = kTop + 4 * (kKeyHeight + kGap) + 8;

QRect Key(int column, int row)
{
    return {kLeft + column * (kKeyWidth + kGap), kTop + row * (kKeyHeight + kGap), kKeyWidth, kKeyHeight};
}

} // namespace

CKeypadDlg::CKeypadDlg(QWidget* parent) : KeypadDialog(parent)
{
    setWindowTitle("数字键盘：");
    ui::AddDialogLabel(this, "输入数字：", {kLeft, 8, 120, 18});
    // Column 3 starts at 12 + 3 * 58 = 186; the shift makes it 198 and the key 64 wide, ending at
    // 262 inside the window's 268.
    const QRect okAt = Key(3, 0).adjusted(kLeft, 0, kLeft + 12, 0);
    // The controls are created in the order Tab visits them, the edit first.
    AddEditAndButtons(kKeypadEditId, {kLeft, 30, 3 * kKeyWidth + 2 * kGap, 26}, "确定", okAt, "取消",
                      okAt.translated(0, kKeyHeight + kGap));
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 . -
    const int place[10][2] = {{0, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};
    // Each place is column, then row. The lambda copies d, since the loop variable is gone when a
    // key is clicked.
    for (int d = 0; d < 10; ++d) {
        auto* b = ui::AddPadKey(this, kKeypadDigitIds[d], QString::number(d),
                                      Key(place[d][0], place[d][1]));
        connect(b, &QPushButton::clicked, this, [this, d] { OnDigit(static_cast<char>('0' + d)); });
    }
    connect(ui::AddPadKey(this, kKeypadPointId, ".", Key(1, 3)), &QPushButton::clicked, this,
            [this] { OnPoint(); });
    connect(ui::AddPadKey(this, kKeypadMinusId, "-", Key(2, 3)), &QPushButton::clicked, this,
            [this] { OnMinus(); });
    connect(ui::AddPadKey(this, kKeypadClearId, "清除", okAt.translated(0, 3 * (kKeyHeight + kGap))),
            &QPushButton::clicked, this, [this] { OnClear(); });
    setFixedSize(kWidth, kHeight);
}

} // namespace dcs::station::pelmonb
