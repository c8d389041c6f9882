// The sheets of the clickable objects: "热点属性" (page 223 alone, in hot-spot mode) and
// "按钮属性" (pages 223 "基本属性" and 225 "动态属性"). OK stores the pages into the sheet's data; a
// refused number keeps the sheet open; Cancel leaves the data as it was.
#pragma once

#include "graphics/ui/button_prop1.h"
#include "graphics/ui/button_prop2.h"

#include <QDialog>
#include <QTabWidget>

namespace dcs::graphics::ui {

class ButtonPropertySheet : public QDialog {
public:
    ButtonPropertySheet(ButtonSheet& data, const DialogServices& services, ButtonPageServices pageServices,
                        const PointDatabase& db, QWidget* parent = nullptr);
    void accept() override;

    QTabWidget* tabs() const { return m_tabs; }
    CButtonProp1* basic() const { return m_basic; }
    CButtonProp2* dynamic() const { return m_dynamic; }

private:
    ButtonSheet& m_data;
    QTabWidget* m_tabs;
    CButtonProp1* m_basic;
    CButtonProp2* m_dynamic = nullptr;
};

} // namespace dcs::graphics::ui
