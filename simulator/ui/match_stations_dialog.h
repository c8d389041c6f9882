// Dialog 139 "选择需要自动对点的站" over the station choice's logic (CMatchStationsDlg): the radios
// "全部站" (1004, checked at the start) and "指定站" (1005), the edit field 1035, enabled only for
// "指定站", and the explanation of the list's form. OK reads the list and puts the cleaned text back.
#pragma once

#include "simulator/frame/match_stations.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace dcs::simulator {

class MatchStationsDialog : public QDialog {
public:
    MatchStationsDialog(CMatchStationsDlg& data, QWidget* parent = nullptr);

    QRadioButton* allButton() const { return m_all; }
    QRadioButton* givenButton() const { return m_given; }
    QLineEdit* edit() const { return m_edit; }

    void accept() override;

private:
    CMatchStationsDlg& m_data;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_given = nullptr;
    QLineEdit* m_edit = nullptr;
};

} // namespace dcs::simulator
