// The sheet "3维图形属性" of the shaded 3D shape: page 213 "外形" (C3DPropPage, twelve blue-white
// picture buttons, one per figure) and page 215 "效果" (CDlg3DPreview: "颜色：", "光源：" and, for
// the wedges, "形状：", each track bar with its "%" edit, and the shaded preview "预览："). OK
// stores the data (the shape position from its track bar); Cancel leaves it.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/colour_swatch.h"

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace dcs::graphics::ui {

class C3DPropPage : public QWidget {
public:
    C3DPropPage(int shapeIndex, QWidget* parent = nullptr);
    // The chosen index 0 to 11 (-1 when none).
    int shapeIndex() const { return m_buttons.checkedId(); }
    std::function<void(int)> onChosen;

private:
    QButtonGroup m_buttons;
};

class CDlg3DPreview : public QWidget {
public:
    CDlg3DPreview(const ShapeSheet& data, const DialogServices& services, QWidget* parent = nullptr);
    // Page 213's choice: the preview draws it and the shape percentage shows for indices 8 to 11.
    void setShapeIndex(int shapeIndex);
    // Colour, light position and shape percentage into `data`; false when an edit is refused.
    bool Store(ShapeSheet& data) const;

private:
    class Preview;
    void slidersChanged();

    DialogServices m_services;
    int m_shapeIndex;
    ColourSwatch* m_colour;
    QSlider* m_light;
    QLineEdit* m_lightEdit;
    QLabel* m_percentLabel;
    QSlider* m_percent;
    QLineEdit* m_percentEdit;
    QLabel* m_percentUnit;
    Preview* m_preview;
};

class ShapePropertySheet : public QDialog {
public:
    ShapePropertySheet(ShapeSheet& data, const DialogServices& services, QWidget* parent = nullptr);
    void accept() override;
    QTabWidget* tabs() const { return m_tabs; }

private:
    ShapeSheet& m_data;
    QTabWidget* m_tabs;
    C3DPropPage* m_shape;
    CDlg3DPreview* m_effect;
};

} // namespace dcs::graphics::ui
