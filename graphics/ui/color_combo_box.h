// CColorComboBox: the drop-down list of sixteen fixed colours and the automatic colour (entry 16,
// the window-text colour when the box was made) of the dynamic objects' dialogs. Each entry is
// painted as its colour with a black frame; a dialog reads the entry and its colour.
#pragma once

#include "platform/draw/geometry.h"

#include <QComboBox>

#include <vector>

namespace dcs::graphics {

class CColorComboBox : public QComboBox {
public:
    // The entry selected when the box is shown (the dialog sets it before).
    explicit CColorComboBox(int initialSelection = 0, QWidget* parent = nullptr);

    // The selected entry's colour; 0 when nothing is selected.
    Color GetSelectedColor() const;
    // The selected entry; -1 for none.
    int GetSelectedIndex() const { return currentIndex(); }

    int m_nInitialSel = 0;
    std::vector<Color> m_colors; // 17 entries

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace dcs::graphics
