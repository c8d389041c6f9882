// The link pages of the animation sheet: 220 "改变颜色" (CDynamicPage2: colours by analog bands,
// digital states, a three-position switch or a packed bit), 221 "闪烁" (CDynamicPage3) and 222
// "隐藏或移动" (CDynamicPage4). Every row of a page is shown; the link kind enables its own rows.
// OK stores every member of the page; `Current` gives what the page shows for page 219's summary.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/point_fields.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;

namespace dcs::graphics::ui {

// A label at fixed page pixels (the pages whose swatches stand at fixed pixels).
QLabel* PlacedLabel(const QString& text, QWidget* parent, int x, int y);

class CDynamicPage2 : public QWidget {
public:
    CDynamicPage2(const ColourPage& data, const DialogServices& services, const PointDatabase& db,
                  QWidget* parent = nullptr);
    // Writes the page into `data`; false when a typed value is refused.
    bool Store(ColourPage& data) const;
    // The page as shown; a value that does not read keeps the last one stored.
    ColourPage Current() const;

private:
    void enableByKind();

    DialogServices m_services;
    ColourPage m_loaded;
    ChoiceRow* m_kind;
    PointField* m_analogPoint;
    std::array<QLineEdit*, 5> m_values{};
    PointField* m_digitalPoint;
    PointField* m_firstPoint;
    PointField* m_secondPoint;
    PackedField* m_packed;
    // The analog bands, the digital 0 and 1, the states 11, 10, 01, 00, the packed 0 and 1.
    std::array<ColourSwatch*, 13> m_swatches{};
};

// The condition rows that the blink and the hide/move pages share: an analog point with its value
// and condition, a digital point with its state, a packed point with the state of its bit. Each
// row is led by its kind's button.
struct LinkConditionParts {
    PointField* analogPoint = nullptr;
    QLineEdit* value = nullptr;
    ChoiceRow* condition = nullptr;
    PointField* digitalPoint = nullptr;
    ChoiceRow* state = nullptr;
    PackedField* packed = nullptr;
    ChoiceRow* packedState = nullptr;
    std::array<QWidget*, 3> rows{};

    // Adds the three rows to `page`'s grid, led by the buttons 0 to 2 of `kind`, showing `data`.
    template <class Page>
    void Build(QWidget* page, QGridLayout* grid, ChoiceRow* kind, const Page& data, const DialogServices& services,
               const PointDatabase& db);
    // Reads the rows into `out`: strictly (refusing with the message) or, without services, keeping
    // what does not read.
    template <class Page>
    bool Read(Page& out, const DialogServices* services) const;
};

class CDynamicPage3 : public QWidget {
public:
    CDynamicPage3(const BlinkPage& data, const DialogServices& services, const PointDatabase& db,
                  QWidget* parent = nullptr);
    bool Store(BlinkPage& data) const;
    BlinkPage Current() const;

private:
    bool read(BlinkPage& out, const DialogServices* services) const;
    void enableByKind();

    DialogServices m_services;
    BlinkPage m_loaded;
    ChoiceRow* m_choice;
    LinkConditionParts m_conditions;
};

class CDynamicPage4 : public QWidget {
public:
    CDynamicPage4(const HideMovePage& data, const DialogServices& services, const PointDatabase& db,
                  QWidget* parent = nullptr);
    bool Store(HideMovePage& data) const;
    HideMovePage Current() const;

private:
    bool read(HideMovePage& out, const DialogServices* services) const;
    void enableByKind();

    DialogServices m_services;
    HideMovePage m_loaded;
    ChoiceRow* m_choice;
    LinkConditionParts m_conditions;
    PointField* m_movePoint;
    QWidget* m_moveRow;
    QLineEdit* m_low;
    QLineEdit* m_high;
    QLineEdit* m_distance;
    ChoiceRow* m_direction;
};

} // namespace dcs::graphics::ui
