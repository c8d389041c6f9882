// The settings dialogs of the animation link dialog for digital, packed-point and analog move
// links: CDigitalLinkDlg (189 "开关量连接：", the condition of a hide or blink), CDigitalForeColorDlg
// (180 "开关量前景色：") and CDigitalBackColorDlg (181 "开关量背景颜色：", the colour per value),
// CMoveDlg (190 "移动：") and CDigitalBitmapDlg (238 "开关量状态切换", the bitmap per value). Each
// edits its owner's data in place on OK; Cancel leaves it. Controls are named "c" + their ids.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/bitmap_row.h"
#include "graphics/ui/browse_row.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/color_combo_box.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QDialog>
#include <QLineEdit>

namespace dcs::graphics::ui {

class CDigitalLinkDlg : public QDialog {
public:
    // Mode 3 (packed point) shows only "0值时有效" and "1值时有效".
    CDigitalLinkDlg(DigitalLinkDlgData& data, const PointDatabase& db, QWidget* parent = nullptr);
    void accept() override;

private:
    DigitalLinkDlgData& m_data;
    ChoiceRow* m_condition;
    BrowseRow* m_point;
};

class DigitalColourDlg : public QDialog {
public:
    void accept() override;

protected:
    enum class Kind { Fore, Back };
    DigitalColourDlg(Kind kind, DigitalColourDlgData& data, const PointDatabase& db, QWidget* parent);

private:
    DigitalColourDlgData& m_data;
    CColorComboBox* m_colour1;
    CColorComboBox* m_colour0;
    BrowseRow* m_point;
};

class CDigitalForeColorDlg : public DigitalColourDlg {
public:
    CDigitalForeColorDlg(DigitalColourDlgData& data, const PointDatabase& db, QWidget* parent = nullptr)
        : DigitalColourDlg(Kind::Fore, data, db, parent)
    {
    }
};

// With the packed-point link kind the point row is hidden (dialog 211 chooses the point).
class CDigitalBackColorDlg : public DigitalColourDlg {
public:
    CDigitalBackColorDlg(DigitalColourDlgData& data, const PointDatabase& db, QWidget* parent = nullptr)
        : DigitalColourDlg(Kind::Back, data, db, parent)
    {
    }
};

class CMoveDlg : public QDialog {
public:
    CMoveDlg(MoveDlgData& data, const DialogServices& services, const PointDatabase& db, QWidget* parent = nullptr);
    void accept() override;

private:
    MoveDlgData& m_data;
    DialogServices m_services;
    QLineEdit* m_max;
    QLineEdit* m_min;
    QLineEdit* m_travel;
    ChoiceRow* m_direction;
    BrowseRow* m_point;
};

class CDigitalBitmapDlg : public QDialog {
public:
    CDigitalBitmapDlg(DigitalBitmapDlgData& data, const PointDatabase& db, const BitmapFileChooser& chooseBitmap,
                      QWidget* parent = nullptr);
    void accept() override;

private:
    DigitalBitmapDlgData& m_data;
    BrowseRow* m_point;
    BitmapRow* m_bitmap0;
    BitmapRow* m_bitmap1;
};

// Names the buttons of a choice row "c" + the ids, in value order.
void NameChoices(ChoiceRow* row, std::initializer_list<int> ids);

} // namespace dcs::graphics::ui
