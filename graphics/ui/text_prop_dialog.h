// Dialog 193 "文字属性：" (CTextPropDlg) of the text object: the text (edited only while "编辑文字"
// is checked, which every opening clears), "字体透明", "总在最前面", the direction "横排文字" or
// "竖排文字", and "修改字体..." with the font dialog, whose choice the dialog keeps with the mark
// that a font was chosen. OK stores the data; Cancel leaves it.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/dialog_services.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace dcs::graphics::ui {

class CTextPropDlg : public QDialog {
public:
    CTextPropDlg(TextDialogData& data, const DialogServices& services, QWidget* parent = nullptr);
    void accept() override;

private:
    void chooseFont();
    void showFont();

    TextDialogData& m_data;
    DialogServices m_services;
    LogFont m_font;
    std::string m_faceName;
    bool m_fontChosen;
    QLineEdit* m_text;
    QCheckBox* m_editText;
    QCheckBox* m_transparent;
    QCheckBox* m_alwaysInFront;
    ChoiceRow* m_direction;
    QLabel* m_fontName;
};

} // namespace dcs::graphics::ui
