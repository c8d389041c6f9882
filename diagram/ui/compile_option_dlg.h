// CCompileOptionDlg, "编译属性" (dialog 350): whole compilation ("整体编译", value 0, the default)
// or the compilation of this station alone ("单站编译", value 1), which leaves out the check of
// the station-to-station inputs against the peer stations' diagrams.
#pragma once

#include <QDialog>
#include <QRadioButton>

namespace dcs::diagram {

class CCompileOptionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCompileOptionDlg(QWidget* parent = nullptr);

    // The radio value: 0 whole compilation, 1 this station alone. Set before showing; the
    // chosen value after "确定".
    int m_option = 0;

    QRadioButton* wholeRadio() const { return m_whole; }
    QRadioButton* singleStationRadio() const { return m_single; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* m_whole;
    QRadioButton* m_single;
};

} // namespace dcs::diagram
