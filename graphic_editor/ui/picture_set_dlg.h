// The picture properties dialog CPictureSetDlg (dialog 132 "设置："): the picture's background
// colour (a swatch that opens the colour dialog), its name, its level (0 to 10) and the picture
// one level above, chosen from the list of the working folder's pictures of the level below the
// typed one. And the prompt text dialog CTooltipDlg (dialog 250 "提示框设置").
#pragma once

#include "graphics/ui/color_combo_box.h"
#include "graphics/ui/dialog_services.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>
#include <string>

namespace dcs::graphics {

// The level refused by the range check.
inline constexpr const char* kLevelRangeMessage = "请输入一个 0 和 10 之间的整数。";
inline constexpr int kHighestLevel = 10;

class CPictureSetDlg : public QDialog {
public:
    explicit CPictureSetDlg(ui::DialogServices services, QWidget* parent = nullptr);

    // Fills the controls from the members (the owner presets them before each showing).
    void OnInitDialog();
    void accept() override;
    int exec() override;

    // The candidates for the upper picture, listed again for the level typed.
    void OnChangeLevel();
    // Takes the selected candidate as the upper picture's name.
    void OnDblclkUpperList();

    Color m_backColor = 0xFFFFFF;
    int m_backColorIndex = 0;
    std::filesystem::path m_folder;
    std::string m_pictureName;
    int m_level = 0;
    std::string m_parentName;
    // The swatch, in client pixels.
    QRect m_swatch{QPoint(104, 51), QPoint(170, 68)};

    QListWidget* UpperList() const { return m_upperList; }
    QLineEdit* LevelEdit() const { return m_levelEdit; }
    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* ParentEdit() const { return m_parentEdit; }
    CColorComboBox* ColourList() const { return m_colours; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ui::DialogServices m_services;
    CColorComboBox* m_colours;
    QLineEdit* m_nameEdit;
    QLineEdit* m_levelEdit;
    QLineEdit* m_parentEdit;
    QListWidget* m_upperList;
};

// The level of the level edit's text: a whole number from 0 to 10, else nothing.
std::optional<int> LevelOfText(const QString& text);

class CTooltipDlg : public QDialog {
public:
    explicit CTooltipDlg(QWidget* parent = nullptr);
    void accept() override;

    std::string m_text;
    QLineEdit* TextEdit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

} // namespace dcs::graphics
