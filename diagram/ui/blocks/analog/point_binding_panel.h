// The point bindings of the PID and single-neuron blocks in their dialogs: the radio buttons "PV",
// "SP" and "AO" choosing the pin that the numeric list binds, the list of the station's numeric
// points (1275) and the list of its logic points for DO (1277). The lists offer the station's
// points minus those that other blocks of the document bind; choosing an entry binds it to the
// pin, double-clicking the bound entry unbinds the pin.
#pragma once

#include "diagram/blocks/common/point_binding.h"

#include <QWidget>

#include <vector>

class QListWidget;
class QRadioButton;

namespace dcs {
struct PointDatabase;
}

namespace dcs::diagram {

class CDovoDoc;
class CHExtListBox;

class PointBindingPanel : public QWidget {
    Q_OBJECT
public:
    PointBindingPanel(BindingDialog dialog, const FourPointBindings& block, const PointDatabase& points,
                      const CDovoDoc& document, QWidget* parent = nullptr);

    // The bindings as the dialog now has them.
    PointBindingState m_state;

    // Writes the bindings into the block's members.
    void Apply(FourPointBindings& block) const;

private:
    void ChoosePin(NumericPin pin);
    void SelectText(QListWidget* list, const std::string& text);

    const PointDatabase& m_points;
    std::vector<PointChoice> m_numeric; // the station's numeric points (list order)
    std::vector<PointChoice> m_logic;   // the station's logic points
    CHExtListBox* m_numericList;
    CHExtListBox* m_logicList;
    bool m_filling = false;
};

} // namespace dcs::diagram
