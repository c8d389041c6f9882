// The numeric keypads of the operator stations: `CKeypadDlg` (dialog 134 "数字键盘：", the entered
// text in edit 1000, the keys shown or hidden; hidden keys are out of the Tab chain too) and
// `CAoKeypadDlg` (dialog 148, the analog-output pad with the set value in edit 1060, which takes the
// keyboard, beside the current value in edit 1059, which only shows). Both run modally and give
// their texts back after OK. A keypad that asks for a password shows dots in place of the typed
// characters.
#pragma once

#include "station/ui/confirm_dlg.h"
#include "station/ui/keypad_base.h"

#include <QLineEdit>
#include <QPushButton>

#include <string>

class QGroupBox;

namespace dcs::station::ui {

inline constexpr int kKeypadDialogId = 134;
inline constexpr int kKeypadEditId = 1000;
inline constexpr int kKeypadDigitIds[10] = {1001, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011};
inline constexpr int kKeypadPointId = 1002;
inline constexpr int kKeypadMinusId = 1014;
inline constexpr int kKeypadClearId = 1012;
inline constexpr int kKeypadUp1Id = 1058;
inline constexpr int kKeypadDown1Id = 1057;
inline constexpr int kKeypadUp10Id = 1061;
inline constexpr int kKeypadDown10Id = 1062;
inline constexpr int kHideKeypadId = 1047;
inline constexpr int kShowKeypadId = 1055;
// The window's place and its width and heights with the keys hidden and shown.
inline constexpr int kKeypadLeft = 330;
inline constexpr int kKeypadTop = 200;
inline constexpr int kKeypadWidth = 325;
inline constexpr int kKeypadHiddenHeight = 135;
inline constexpr int kKeypadShownHeight = 325;

inline constexpr int kAoKeypadDialogId = 148;
inline constexpr int kAoSetValueId = 1060;
inline constexpr int kAoCurrentValueId = 1059;
inline constexpr int kAoSetButtonId = 1055;
inline constexpr int kAoClearButtonId = 1047;
inline constexpr int kAoKeypadWidth = 153;
inline constexpr int kAoKeypadHeight = 180;

class CKeypadDlg : public KeypadDialog {
public:
    explicit CKeypadDlg(QWidget* parent = nullptr);

    // Starts with the keys hidden; otherwise as every keypad.
    int DoModal() override;

    // A step key takes the typed text over before it steps.
    void OnStep(int step);
    void OnHideKeypad();
    void OnShowKeypad();

private:
    QPushButton* m_hide;
    QPushButton* m_show;
    QGroupBox* m_keys; // the keys below the toggle button
};

class CAoKeypadDlg : public QDialog {
public:
    explicit CAoKeypadDlg(QWidget* parent = nullptr);

    int DoModal();
    // "取消": the texts taken over, the set value emptied and the keyboard back in it.
    void OnClearSetValue();

    QWidget* Control(int id) const;

    int m_value = 0;
    std::string m_setValue;             // edit 1060
    std::string m_currentValue = "0.00"; // edit 1059

private:
    void TakeOver();
    void Show();

    QLineEdit* m_setEdit;
    QLineEdit* m_currentEdit;
};

} // namespace dcs::station::ui
