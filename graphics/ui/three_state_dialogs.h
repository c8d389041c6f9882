// The settings dialogs of the animation link dialog for two-point and per-state links:
// CThreeStateBitmapDlg (237 "三位开关量状态切换", a bitmap per state of two digital points),
// CThreeStateLinkDlg (210 "三位开关：", a colour per state of two points), CValveStateDlg (232
// "阀门状态", a bitmap per valve position) and CVisibleDlg (162 "可见属性:", a condition). Point and
// bitmap fields change only through their "?" buttons; OK takes the controls into the owner's
// data, Cancel leaves it. Controls are named "c" + their ids.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/bitmap_row.h"
#include "graphics/ui/browse_row.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QDialog>
#include <QLineEdit>

#include <array>

namespace dcs::graphics::ui {

class CThreeStateBitmapDlg : public QDialog {
public:
    CThreeStateBitmapDlg(ThreeStateBitmapDlgData& data, const PointDatabase& db, const BitmapFileChooser& chooseBitmap,
                         QWidget* parent = nullptr);
    void accept() override;

private:
    ThreeStateBitmapDlgData& m_data;
    BrowseRow* m_open;
    BrowseRow* m_closed;
    std::array<BitmapRow*, 4> m_bitmaps{}; // "0 0", "0 1", "1 0", "1 1"
};

class CThreeStateLinkDlg : public QDialog {
public:
    CThreeStateLinkDlg(ThreeStateLinkDlgData& data, const DialogServices& services, const PointDatabase& db,
                       QWidget* parent = nullptr);
    void accept() override;

private:
    ThreeStateLinkDlgData& m_data;
    BrowseRow* m_link1;
    BrowseRow* m_link2;
    std::array<ColourSwatch*, 4> m_swatches{}; // "1 1", "1 0", "0 1", "0 0"
};

class CValveStateDlg : public QDialog {
public:
    // Kind mode 0 browses analog points, 1 digital points; other modes keep the browse filter.
    CValveStateDlg(ValveStateDlgData& data, const PointDatabase& db, const BitmapFileChooser& chooseBitmap,
                   QWidget* parent = nullptr);
    void accept() override;

private:
    ValveStateDlgData& m_data;
    BrowseRow* m_point;
    std::array<BitmapRow*, 4> m_bitmaps{}; // open, closed, middle, fault
};

class CVisibleDlg : public QDialog {
public:
    CVisibleDlg(VisibleDlgData& data, const DialogServices& services, const PointDatabase& db,
                QWidget* parent = nullptr);
    void accept() override;

private:
    VisibleDlgData& m_data;
    DialogServices m_services;
    BrowseRow* m_point;
    ChoiceRow* m_condition;
    QLineEdit* m_threshold;
};

} // namespace dcs::graphics::ui
