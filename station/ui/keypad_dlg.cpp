// The numeric keypads, laid out in pixels of their fixed window sizes.
#include "station/ui/keypad_dlg.h"

#include "station/commands/command_dialogs.h"
#include "station/ui/dialog_controls.h"
#include "station/ui/keypad_text.h"
#include "station/ui/message_box.h"

#include <QGroupBox>
#include <QLabel>

namespace dcs::station::ui {

// Lays out two fixed-size modal number pads and ties their keys to handlers. In the first, a step
// key takes the typed text over, passes it through KeypadStep and shows the result, while a toggle
// switches between a short window and a tall one with the keys. The second keeps its two texts in
// members: DoModal copies them into the edits, and OK copies them back for the caller.
CKeypadDlg::CKeypadDlg(QWidget* parent) : KeypadDialog(parent)
{
    setWindowTitle("数字键盘：");
    AddDialogLabel(this, "Enter Value", {12, 10, 120, 18});
    AddEditAndButtons(kKeypadEditId, {12, 30, 190, 24}, "OK", {222, 10, 90, 26}, "Cancel", {222, 44, 90, 26});
    // Both toggles share one rectangle, so just one may be visible at a time; OnHideKeypad and
    // OnShowKeypad swap them.
    m_show = AddPadKey(this, kShowKeypadId, "Show Keypad >>", {12, 72, 190, 26});
    m_hide = AddPadKey(this, kHideKeypadId, "<< Hide Keypad", {12, 72, 190, 26});
    connect(m_show, &QPushButton::clicked, this, [this] { OnShowKeypad(); });
    connect(m_hide, &QPushButton::clicked, this, [this] { OnHideKeypad(); });

    m_keys = new QGroupBox("Keyboard", this);
    m_keys->setGeometry(8, 140, 309, 178);
    const int w = 48, h = 32, gap = 8, x0 = 10, y0 = 22;
    // Cells step by 56 pixels across and 38 down inside the group box: at(1, 3) starts at x = 10 +
    // 56 = 66, y = 22 + 114 = 136.
    auto at = [&](int column, int row) { return QRect(x0 + column * (w + gap), y0 + row * (h + 6), w, h); };
    // Indexed by the digit, each entry a column and a row: 7, 8 and 9 are on the top row and 0 is
    // at the bottom left.
    const int digitPlace[10][2] = {{0, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};
    for (int d = 0; d < 10; ++d) {
        auto* b = AddPadKey(m_keys, kKeypadDigitIds[d], QString::number(d), at(digitPlace[d][0], digitPlace[d][1]));
        connect(b, &QPushButton::clicked, this, [this, d] { OnDigit(static_cast<char>('0' + d)); });
    }
    connect(AddPadKey(m_keys, kKeypadPointId, ".", at(1, 3)), &QPushButton::clicked, this, [this] { OnPoint(); });
    connect(AddPadKey(m_keys, kKeypadMinusId, "-", at(2, 3)), &QPushButton::clicked, this, [this] { OnMinus(); });
    connect(AddPadKey(m_keys, kKeypadClearId, "清除", at(3, 3).united(at(4, 3))), &QPushButton::clicked, this,
            [this] { OnClear(); });
    const struct {
        int id;
        const char* face;
        int column, row, step;
    } steps[] = {{kKeypadUp1Id, "▲", 3, 0, 1},
                 {kKeypadDown1Id, "▼", 3, 2, -1},
                 {kKeypadUp10Id, "▲", 4, 0, 10},
                 {kKeypadDown10Id, "▼", 4, 2, -10}};
    for (const auto& s : steps) {
        // Copied so that the lambda holds the number itself; `steps` is gone once the constructor
        // returns, before a click can come.
        const int step = s.step;
        connect(AddPadKey(m_keys, s.id, s.face, at(s.column, s.row)), &QPushButton::clicked, this,
                [this, step] { OnStep(step); });
    }
    // Between the step rows: "+" and "++" over "-  --".
    AddDialogLabel(m_keys, "+", at(3, 1).adjusted(20, -2, 0, -16));
    AddDialogLabel(m_keys, "++", at(4, 1).adjusted(16, -2, 0, -16));
    AddDialogLabel(m_keys, "-  --", at(3, 1).united(at(4, 1)).adjusted(20, 14, 0, 0));
    OnHideKeypad();
}

int CKeypadDlg::DoModal()
{
    OnHideKeypad();
    return KeypadDialog::DoModal();
}

// Without TakeOver() the step would work on the text from before the latest typing. "12.5" with
// step 10 becomes "22.5"; a refused text such as "5abc" comes back unchanged and is shown again
// after the message.
void CKeypadDlg::OnStep(int step)
{
    TakeOver();
    const KeypadEdit e = KeypadStep(m_text, step);
    m_text = e.text;
    if (e.refused)
        ShowMessage(this, commands::kEnterNumber);
    Show();
}

void CKeypadDlg::OnHideKeypad()
{
    // Puts the window back at its fixed place even if it was moved. While the size is still fixed
    // at the shown height, Qt holds setGeometry to it, so the shrinking is done by setFixedSize.
    setGeometry(kKeypadLeft, kKeypadTop, kKeypadWidth, kKeypadHiddenHeight);
    setFixedSize(kKeypadWidth, kKeypadHiddenHeight);
    // Hidden, not only cut off by the window's edge: Tab passes them by, and Space on one out of
    // sight types nothing.
    m_keys->setVisible(false);
    m_hide->setVisible(false);
    m_show->setVisible(true);
}

void CKeypadDlg::OnShowKeypad()
{
    setFixedSize(kKeypadWidth, kKeypadShownHeight);
    m_keys->setVisible(true);
    m_show->setVisible(false);
    m_hide->setVisible(true);
}

CAoKeypadDlg::CAoKeypadDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("AO置数");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(StationDialogFont());
    // The set value comes first in the tab order and takes the keyboard; the current value under
    // the caption above it only shows the live value.
    m_setEdit = AddDialogEdit(this, kAoSetValueId, {58, 36, 86, 22});
    m_currentEdit = AddDialogEdit(this, kAoCurrentValueId, {58, 8, 86, 22});
    m_currentEdit->setReadOnly(true);
    AddDialogLabel(this, "当前值", {8, 10, 48, 20});
    AddDialogLabel(this, "设定值", {8, 38, 48, 20});
    AddDialogLabel(this, "！请谨慎置数", {8, 64, 136, 18});
    AddPadKey(this, kAoSetButtonId, "AO置数", {8, 88, 66, 26});
    connect(AddPadKey(this, kAoClearButtonId, "取消", {80, 88, 66, 26}), &QPushButton::clicked, this,
            [this] { OnClearSetValue(); });
    auto* ok = AddDialogButton(this, IDOK, "确定", {8, 142, 66, 26});
    ok->setDefault(true);
    // The texts reach the members before the dialog ends, so the caller can read them once DoModal
    // returns IDOK. Closing with "关闭" copies nothing, though an earlier "取消" has already done so.
    connect(ok, &QPushButton::clicked, this, [this] {
        TakeOver();
        accept();
    });
    connect(AddDialogButton(this, IDCANCEL, "关闭", {80, 142, 66, 26}), &QPushButton::clicked, this, &QDialog::reject);
    setGeometry(kKeypadLeft, kKeypadTop, kAoKeypadWidth, kAoKeypadHeight);
    setFixedSize(kAoKeypadWidth, kAoKeypadHeight);
}

QWidget* CAoKeypadDlg::Control(int id) const
{
    return DialogControl(*this, id);
}

void CAoKeypadDlg::TakeOver()
{
    m_setValue = m_setEdit->text().toStdString();
    m_currentValue = m_currentEdit->text().toStdString();
}

void CAoKeypadDlg::Show()
{
    m_setEdit->setText(QString::fromStdString(m_setValue));
    m_currentEdit->setText(QString::fromStdString(m_currentValue));
}

int CAoKeypadDlg::DoModal()
{
    Show();
    m_setEdit->setFocus();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CAoKeypadDlg::OnClearSetValue()
{
    // Refreshes both members first, as Show() rewrites both edits and would otherwise put an older
    // m_currentValue back into the other one.
    TakeOver();
    m_setValue.clear();
    Show();
    m_setEdit->setFocus();
}

} // namespace dcs::station::ui
