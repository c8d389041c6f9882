// The link pages of the animation sheet: 220 "改变颜色" (CDynamicPage2: colours by analog ranges,
// digital states, a three-position switch or a packed bit), 221 "闪烁" (CDynamicPage3) and 222
// "隐藏或移动" (CDynamicPage4). Each shows the part of its link kind; OK stores that part.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/point_fields.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QWidget>

#include <array>

namespace dcs::graphics::ui {

class CDynamicPage2 : public QWidget {
public:
    CDynamicPage2(const ColourPage& data, const DialogServices& services, const PointDatabase& db,
                  QWidget* parent = nullptr);
    // Writes the chosen kind and its part; false when a typed value is refused.
    bool Store(ColourPage& data) const;

private:
    DialogServices m_services;
    ColourPage m_loaded;
    ChoiceRow* m_kind;
    QStackedWidget* m_parts;
    PointField* m_analogPoint;
    std::array<QLineEdit*, 5> m_values{};
    std::array<ColourSwatch*, 5> m_colours{};
    PointField* m_digitalPoint;
    ColourSwatch* m_digital0;
    ColourSwatch* m_digital1;
    PointField* m_firstPoint;
    PointField* m_secondPoint;
    std::array<ColourSwatch*, 4> m_switchColours{};
    PackedField* m_packed;
    ColourSwatch* m_packed0;
    ColourSwatch* m_packed1;
};

// The three condition parts that the blink and the hide/move pages share: an analog point with its
// value and condition, a digital point with its state, a packed point with the state of its bit.
struct LinkConditionParts {
    PointField* analogPoint = nullptr;
    QLineEdit* value = nullptr;
    ChoiceRow* condition = nullptr;
    PointField* digitalPoint = nullptr;
    ChoiceRow* state = nullptr;
    PackedField* packed = nullptr;
    ChoiceRow* packedState = nullptr;

    // Adds the three parts to `parts` as its next three pages, showing `data`.
    template <class Page>
    void Build(QStackedWidget* parts, const Page& data, const DialogServices& services, const PointDatabase& db);
    // Reads the part of `choice` (0 to 2) into `out`; false, with the message shown, when a value is refused.
    template <class Page>
    bool Store(int choice, Page& out, const DialogServices& services) const;
};

class CDynamicPage3 : public QWidget {
public:
    CDynamicPage3(const BlinkPage& data, const DialogServices& services, const PointDatabase& db,
                  QWidget* parent = nullptr);
    bool Store(BlinkPage& data) const;

private:
    DialogServices m_services;
    BlinkPage m_loaded;
    ChoiceRow* m_choice;
    QStackedWidget* m_parts;
    LinkConditionParts m_conditions;
};

class CDynamicPage4 : public QWidget {
public:
    CDynamicPage4(const HideMovePage& data, const DialogServices& services, const PointDatabase& db,
                  QWidget* parent = nullptr);
    bool Store(HideMovePage& data) const;

private:
    DialogServices m_services;
    HideMovePage m_loaded;
    ChoiceRow* m_choice;
    QStackedWidget* m_parts;
    LinkConditionParts m_conditions;
    PointField* m_movePoint;
    QLineEdit* m_low;
    QLineEdit* m_high;
    QLineEdit* m_distance;
    ChoiceRow* m_direction;
};

} // namespace dcs::graphics::ui
