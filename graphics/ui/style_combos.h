// The owner-drawn lists of the style choosers: CLineStyleCombo (7 line widths) and CFillStyleCombo
// (8 fill styles), each entry a blank text drawn as its sample through the drawing context, the
// closed list showing the sample of its selection. The index set before the list is made is its
// first selection.
#pragma once

#include <QComboBox>

#include <functional>

namespace dcs::graphics::ui {

class StyleCombo : public QComboBox {
public:
    // `drawEntry` draws entry i (or -1, the empty field) in a painter's item rectangle.
    using EntryDrawer = std::function<void(QPainter& painter, const QRect& item, int entry)>;
    StyleCombo(const QString& name, int entries, int selectedIndex, EntryDrawer drawEntry, QWidget* parent);

    // Reads the current selection into the member and returns it.
    int UpdateSelection();
    int selectedIndex() const { return m_selectedIndex; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_selectedIndex;
    EntryDrawer m_drawEntry;
};

class CLineStyleCombo : public StyleCombo {
public:
    explicit CLineStyleCombo(int selectedIndex, QWidget* parent = nullptr);
};

class CFillStyleCombo : public StyleCombo {
public:
    explicit CFillStyleCombo(int selectedIndex, QWidget* parent = nullptr);
};

} // namespace dcs::graphics::ui
