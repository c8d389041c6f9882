// Page 225 "动态属性" (CButtonProp2) of the button: its face colour bound to a digital point
// ("开关量": the point, the colours for 0 and 1). The packed-point section ("打包点") is shown but
// stays off: packed points are chosen in dialog 211.
#pragma once

#include "graphics/model/button_pages.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QWidget>

namespace dcs::graphics::ui {

class CButtonProp2 : public QWidget {
public:
    CButtonProp2(const ButtonPage2& data, const DialogServices& services, const PointDatabase& db,
                 QWidget* parent = nullptr);
    bool Store(ButtonPage2& data);

    template <class T = QWidget>
    T* Control(int id) const
    {
        return findChild<T*>(QString("c%1").arg(id));
    }

private:
    void UpdateEnabling();
    void BrowsePoint();

    ButtonPage2 m_p;
    DialogServices m_services;
    const PointDatabase& m_db;
    ColourSwatch* m_digital0;
    ColourSwatch* m_digital1;
    ColourSwatch* m_packed0;
    ColourSwatch* m_packed1;
};

} // namespace dcs::graphics::ui
