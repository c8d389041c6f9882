// The analog colour-band dialogs: CAnalogForeColorDlg (160 "模拟量前景颜色：") and
// CAnalogFillColorDlg (161 "模拟量填充色:"). Five rows of a band value ("变量值") and a colour
// from a colour combo, and the analog point that selects the row ("?" browses analog kinds only,
// from the browse dialog's last use). OK takes each row's colour and entry (0 and -1 for a combo
// with nothing selected) and the values; a value that is no number keeps the dialog open.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/ui/color_combo_box.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace dcs::graphics::ui {

class AnalogColourBandDlg : public QDialog {
public:
    void accept() override;
    CColorComboBox* combo(int row) const { return m_combos[static_cast<std::size_t>(row)]; }
    QLineEdit* valueEdit(int row) const { return m_values[static_cast<std::size_t>(row)]; }
    QLabel* colourColumn() const { return m_colourColumn; }

protected:
    enum class Kind { Fore, Fill };
    AnalogColourBandDlg(Kind kind, BandDialogData& data, const DialogServices& services, const PointDatabase& db,
                        QWidget* parent);

private:
    BandDialogData& m_data;
    DialogServices m_services;
    std::array<QLineEdit*, 5> m_values{};
    std::array<CColorComboBox*, 5> m_combos{};
    QLabel* m_colourColumn;
    QLineEdit* m_pointTag = nullptr;
};

class CAnalogForeColorDlg : public AnalogColourBandDlg {
public:
    CAnalogForeColorDlg(BandDialogData& data, const DialogServices& services, const PointDatabase& db,
                        QWidget* parent = nullptr)
        : AnalogColourBandDlg(Kind::Fore, data, services, db, parent)
    {
    }
};

class CAnalogFillColorDlg : public AnalogColourBandDlg {
public:
    CAnalogFillColorDlg(BandDialogData& data, const DialogServices& services, const PointDatabase& db,
                        QWidget* parent = nullptr)
        : AnalogColourBandDlg(Kind::Fill, data, services, db, parent)
    {
    }
};

} // namespace dcs::graphics::ui
