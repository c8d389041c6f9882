// The frame of the pin description dialogs: fixed texts that explain a block's pins, and for an
// input description the initial value of each input beside its text: a list of "0" and "1" for a
// digital input (a choice stores its index at once), an edit for an analog one; each control is
// enabled only while its input is free (no line ends on it). "确定" reads the edits (a text that
// is not a number is refused with the standard message) and closes; "取消" closes and the caller
// takes nothing back. The values travel in pin order, whatever order the rows are shown in.
#pragma once

#include "platform/log/log.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QGridLayout;
class QLineEdit;

namespace dcs::diagram {

class DescriptionDlg : public QDialog {
    Q_OBJECT
public:
    enum class Control { None, DigitalList, RealEdit, IntegerEdit };
    // One pin: its text (one static per line) and, for an input, its control and id. Real edits
    // take the next slot of m_real; lists and integer edits the next of m_int.
    struct Row {
        QStringList lines;
        Control control = Control::None;
        int id = 0;
    };

    // `className` names the dialog (its object name); `shownOrder` the pins in the order the rows
    // stand, filled column by column top to bottom in `columns` columns (empty: pin order).
    DescriptionDlg(const char* className, const QString& caption, const QString& groupTitle, std::vector<Row> rows,
                   Log& log, std::vector<int> shownOrder = {}, int columns = 1, QWidget* parent = nullptr);

    // The initial values in pin order, and one flag per input (pin order): its control is enabled.
    std::vector<double> m_real;
    std::vector<int> m_int;
    std::vector<bool> m_free;

    // Shows the values and the enabled state in the controls (before the dialog runs).
    void Load();
    void accept() override;

private:
    struct Slot {
        QWidget* control = nullptr;
        Control kind = Control::None;
        std::size_t value = 0; // index into m_real or m_int
        std::size_t input = 0; // index into m_free
    };
    std::vector<Slot> m_slots;
    Log& m_log;
};

} // namespace dcs::diagram
