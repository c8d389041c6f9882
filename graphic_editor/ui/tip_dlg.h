// CTipDlg: the tip of the day "今日提示：": a white panel with a light bulb, "你知道吗..." beside it and
// the tip below, the box "开始时显示提示", and the buttons "下一条" and "关闭".
#pragma once

#include "graphic_editor/doc/tips_file.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

namespace dcs::graphics {

class CTipDlg : public QDialog {
public:
    explicit CTipDlg(const std::filesystem::path& tipsFile, QWidget* parent = nullptr);

    // Whether the dialog shows at start.
    bool ShowAtStart() const { return m_tip.ShowAtStart(); }
    QLabel* TipText() const { return m_text; }
    QCheckBox* StartupBox() const { return m_startup; }
    QPushButton* NextButton() const { return m_next; }

    void OnNextTip();
    // "关闭": keeps whether the tips show at start.
    void accept() override;

private:
    TipOfTheDay m_tip;
    QLabel* m_text;
    QCheckBox* m_startup;
    QPushButton* m_next;
};

} // namespace dcs::graphics
