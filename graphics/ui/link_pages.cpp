// The link pages 220, 221 and 222 of the animation sheet.
#include "graphics/ui/link_pages.h"

#include "graphics/model/page_rules.h"
#include "graphics/model/value_checks.h"
#include "graphics/ui/number_edits.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>

namespace dcs::graphics::ui {

namespace {

// Reading an edit strictly (refused with its message) or, without services, keeping the last value
// when the text does not read.
bool readNumber(QLineEdit* edit, double& out, const DialogServices* services)
{
    // With services, an empty result refuses the value and leaves `out` as it was.
    if (services) {
        const auto v = ReadNumber(edit, *services);
        if (v)
            out = *v;
        return v.has_value();
    }
    // `out` must hold the fallback before the call: text that does not read leaves it alone, and
    // this branch still returns true.
    if (const auto v = CheckNumber(edit->text().toStdString()).value)
        out = *v;
    return true;
}

// Works like readNumber for whole numbers: the branch with services can return false, the one
// without cannot.
bool readInteger(QLineEdit* edit, int& out, const DialogServices* services)
{
    if (services) {
        const auto v = ReadInteger(edit, *services);
        if (v)
            out = *v;
        return v.has_value();
    }
    if (const auto v = CheckInteger(edit->text().toStdString()).value)
        out = *v;
    return true;
}

// The services pointer only picks the mode here. Without it, current() supplies the choice and the
// read succeeds; with it, packed() may come back empty, which leaves `out` alone and refuses the
// page.
bool readPacked(const PackedField* field, PackedChoice& out, const DialogServices* services)
{
    if (!services) {
        out = field->current();
        return true;
    }
    const auto p = field->packed();
    if (p)
        out = *p;
    return p.has_value();
}

// Moves the kind buttons of `kind` onto `page` (the row itself stays hidden).
void takeButtons(ChoiceRow* kind, QWidget* page, int count)
{
    // The ChoiceRow goes on serving value() and button(i) after its buttons have moved. Changing a
    // widget's parent in Qt hides it, hence the show() for each button.
    kind->hide();
    for (int i = 0; i < count; ++i) {
        kind->button(i)->setParent(page);
        kind->button(i)->show();
    }
}

// A row of widgets with their labels: (label, widget) pairs, the label empty for none.
QWidget* row(QWidget* parent, std::initializer_list<std::pair<const char*, QWidget*>> items)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto& [text, widget] : items) {
        // The label's first character is read, so a caller without a label passes an empty string,
        // not null.
        if (*text)
            h->addWidget(new QLabel(text, w));
        widget->setParent(w);
        h->addWidget(widget);
    }
    // The stretch takes the spare width and keeps the widgets together on the left.
    h->addStretch();
    return w;
}

} // namespace

QLabel* PlacedLabel(const QString& text, QWidget* parent, int x, int y)
{
    // The label belongs to `parent` but to no layout, so nothing moves it from the given place.
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    return l;
}

// --- page 220 -----------------------------------------------------------------------------------

CDynamicPage2::CDynamicPage2(const ColourPage& data, const DialogServices& services, const PointDatabase& db,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_loaded(data)
{
    // The swatches stand at fixed pixels, so the rows around them do too.
    setObjectName("page220");
    // No layout works out a size for these fixed places, so the minimum has to hold the outermost
    // field: the packed one reaches x 24 + 430 = 454 and y 314 + 54 = 368.
    setMinimumSize(460, 372);
    m_kind = new ChoiceRow("linkKind", {"模拟量连接", "开关量连接", "三位开关连接", "打包点连接"}, Qt::Horizontal, this);
    takeButtons(m_kind, this, 4);
    // Each button heads its block: the tops 6, 124, 190 and 290 lie just above the fields placed
    // at 28, 146, 210 and 314. When a block moves, its button, fields, labels and swatches have to
    // move together.
    const int kindTops[] = {6, 124, 190, 290};
    for (int i = 0; i < 4; ++i)
        m_kind->button(i)->move(10, kindTops[i]);

    m_analogPoint = new PointField("analogPoint", m_services, this);
    m_analogPoint->setGeometry(24, 28, 270, 40);
    m_analogPoint->setPoint(data.analogPoint);
    PlacedLabel("颜色", this, 100, 77);
    PlacedLabel("数值", this, 100, 102);
    for (std::size_t i = 0; i < 5; ++i) {
        m_values[i] = MakeEdit(QString("value%1").arg(i), this, 40);
        // The edits stand 40 pixels apart: value0 at x 160, value3 at 280, value4 at 320. value4
        // is filled like the others although it is hidden below, because Store and Current read
        // all five.
        m_values[i]->move(160 + 40 * static_cast<int>(i), 100);
        ShowNumber(m_values[i], data.values[i]);
    }
    m_values[4]->hide(); // the fifth band's upper value has no edit of its own

    m_digitalPoint = new PointField("digitalPoint", m_services, this);
    m_digitalPoint->setGeometry(24, 146, 270, 40);
    m_digitalPoint->setPoint(data.digitalPoint);
    m_digitalPoint->setKindFilter(kind_filter::Digital);
    PlacedLabel("0", this, 316, 128);
    PlacedLabel("1", this, 356, 128);

    m_firstPoint = new PointField("firstPoint", m_services, this, "点名1...");
    m_firstPoint->setGeometry(24, 210, 270, 40);
    m_firstPoint->setPoint(data.firstPoint);
    m_secondPoint = new PointField("secondPoint", m_services, this, "点名2...");
    m_secondPoint->setGeometry(24, 250, 270, 40);
    m_secondPoint->setPoint(data.secondPoint);
    m_firstPoint->setKindFilter(kind_filter::Digital);
    m_secondPoint->setKindFilter(kind_filter::Digital);
    // The labels follow the order of switchColours, "11" for index 0 to "00" for index 3, at x
    // 305, 330, 355 and 380.
    const char* states[] = {"11", "10", "01", "00"};
    for (int i = 0; i < 4; ++i)
        PlacedLabel(states[i], this, 305 + 25 * i, 193);

    m_packed = new PackedField("packed", m_services, this);
    m_packed->setGeometry(24, 314, 430, 54);
    m_packed->setPacked(data.packed, db);
    PlacedLabel("0", this, 316, 268);
    PlacedLabel("1", this, 356, 268);

    // This order is the swatch numbering that Current reads back: 0 to 4 the analog bands, 5 and 6
    // digital, 7 to 10 the switch, 11 and 12 packed. A change here also has to be made in the
    // names below and in Current.
    const Color colours[13] = {data.colours[0],       data.colours[1],       data.colours[2],       data.colours[3],
                               data.colours[4],       data.digitalColour0,   data.digitalColour1,   data.switchColours[0],
                               data.switchColours[1], data.switchColours[2], data.switchColours[3], data.packedColour0,
                               data.packedColour1};
    // Both arrays hold 13 entries and Current reads up to index 12, so kColourPageSwatches has to
    // be 13.
    for (int i = 0; i < kColourPageSwatches; ++i) {
        // The number in the name restarts in each group: index 8 gives switchColour1, which shows
        // switchColours[1].
        const QString name = i < 5    ? QString("colour%1").arg(i)
                             : i < 7  ? QString("digitalColour%1").arg(i - 5)
                             : i < 11 ? QString("switchColour%1").arg(i - 7)
                                      : QString("packedColour%1").arg(i - 11);
        auto* s = new ColourSwatch(name, m_services, this);
        const PageRect r = ColourPageSwatch(i);
        s->placeAt(r.left, r.top, r.right, r.bottom);
        s->setColour(colours[i]);
        m_swatches[static_cast<std::size_t>(i)] = s;
    }

    m_kind->setValue(data.linkKind);
    // The handler is set after setValue, so the opening kind is applied by the direct calls below.
    // Enabling and filling the packed lists must stay the same in both places.
    m_kind->onChosen = [this](int kind) {
        enableByKind();
        if (kind == link_kind::Packed)
            m_packed->fillLists();
    };
    enableByKind();
    if (m_kind->value() == link_kind::Packed)
        m_packed->fillLists();
}

// Only the enabled state changes. The rows of the other kinds keep their entries, and Store and
// Current read those too.
void CDynamicPage2::enableByKind()
{
    const int kind = m_kind->value();
    m_analogPoint->setEnabled(kind == link_kind::Analog);
    for (QLineEdit* v : m_values)
        v->setEnabled(kind == link_kind::Analog);
    m_digitalPoint->setEnabled(kind == link_kind::Digital);
    m_firstPoint->setEnabled(kind == link_kind::ThreePosition);
    m_secondPoint->setEnabled(kind == link_kind::ThreePosition);
    m_packed->setEnabled(kind == link_kind::Packed);
}

bool CDynamicPage2::Store(ColourPage& out) const
{
    // Every number is checked first; the page is then taken as shown.
    ColourPage checked = m_loaded;
    // All five values are checked whatever the kind, and the first refusal ends the attempt.
    // `checked` merely receives the results and is dropped; `out` is written from Current once
    // every check has passed, so a refusal leaves it untouched.
    for (std::size_t i = 0; i < 5; ++i)
        if (!readNumber(m_values[i], checked.values[i], &m_services))
            return false;
    if (!readPacked(m_packed, checked.packed, &m_services))
        return false;
    out = Current();
    return true;
}

ColourPage CDynamicPage2::Current() const
{
    // m_loaded is the data the page was built with and is not changed by Store. It supplies the
    // fallback for a number that does not read and for a kind that is not set.
    ColourPage c = m_loaded;
    c.linkKind = m_kind->valueOr(m_loaded.linkKind);
    // Null services select the reading that cannot refuse, so the result needs no test.
    for (std::size_t i = 0; i < 5; ++i)
        readNumber(m_values[i], c.values[i], nullptr);
    c.analogPoint = m_analogPoint->point();
    c.digitalPoint = m_digitalPoint->point();
    c.firstPoint = m_firstPoint->point();
    c.secondPoint = m_secondPoint->point();
    readPacked(m_packed, c.packed, nullptr);
    for (std::size_t i = 0; i < 5; ++i)
        c.colours[i] = m_swatches[i]->colour();
    c.digitalColour0 = m_swatches[5]->colour();
    c.digitalColour1 = m_swatches[6]->colour();
    // The switch colours start at swatch 7: i = 2 reads swatch 9, the state "01".
    for (std::size_t i = 0; i < 4; ++i)
        c.switchColours[i] = m_swatches[7 + i]->colour();
    c.packedColour0 = m_swatches[11]->colour();
    c.packedColour1 = m_swatches[12]->colour();
    return c;
}

// --- the condition rows of pages 221 and 222 -----------------------------------------------------

template <class Page>
void LinkConditionParts::Build(QWidget* page, QGridLayout* grid, ChoiceRow* kind, const Page& data,
                               const DialogServices& services, const PointDatabase& db)
{
    // `Page` can be a type with the members analogPoint, value, condition, digitalPoint, state,
    // packed and packedState, as BlinkPage and HideMovePage are. Only buttons 0 to 2 are taken;
    // page 222 places its fourth one itself.
    takeButtons(kind, page, 3);
    analogPoint = new PointField("analogPoint", services, page);
    analogPoint->setPoint(data.analogPoint);
    value = MakeEdit("value", page, 80);
    ShowNumber(value, data.value);
    condition = new ChoiceRow("condition", linkConditions(), Qt::Horizontal, page);
    condition->setValue(data.condition);
    digitalPoint = new PointField("digitalPoint", services, page);
    digitalPoint->setPoint(data.digitalPoint);
    digitalPoint->setKindFilter(kind_filter::Digital);
    state = new ChoiceRow("state", linkStates(), Qt::Horizontal, page);
    state->setValue(data.state);
    packed = new PackedField("packed", services, page);
    packed->setPacked(data.packed, db);
    packedState = new ChoiceRow("packedState", {"0", "1"}, Qt::Horizontal, page);
    packedState->setValue(data.packedState);

    // Disabling a Qt widget disables its children as well. The enableByKind of both pages relies
    // on this, so a control added for a kind belongs inside that kind's row.
    rows[0] = row(page, {{"", analogPoint}, {"数值", value}, {"", condition}});
    rows[1] = row(page, {{"", digitalPoint}, {"", state}});
    // row() lays its widgets side by side; here the bit's state goes below the packed field, so
    // this row has its own vertical layout.
    auto* packedRow = new QWidget(page);
    auto* v = new QVBoxLayout(packedRow);
    v->setContentsMargins(0, 0, 0, 0);
    packed->setParent(packedRow);
    packedState->setParent(packedRow);
    v->addWidget(packed);
    v->addWidget(packedState);
    rows[2] = packedRow;
    for (int i = 0; i < 3; ++i) {
        // Button i takes grid row 2i across both columns, its controls row 2i + 1 in column 1. For
        // i = 2 these are rows 4 and 5, so row 6 is the first one free for the page.
        grid->addWidget(kind->button(i), 2 * i, 0, 1, 2);
        grid->addWidget(rows[static_cast<std::size_t>(i)], 2 * i + 1, 1);
    }
}

// Fills `out` step by step: when the packed point is refused, out.value has already been written,
// so callers pass a working copy. `out` must come in filled, because its members are the fallback
// for the number and for each valueOr. The template is defined in this file, where both pages that
// use it are.
template <class Page>
bool LinkConditionParts::Read(Page& out, const DialogServices* services) const
{
    if (!readNumber(value, out.value, services))
        return false;
    if (!readPacked(packed, out.packed, services))
        return false;
    out.analogPoint = analogPoint->point();
    out.condition = condition->valueOr(out.condition);
    out.digitalPoint = digitalPoint->point();
    out.state = state->valueOr(out.state);
    out.packedState = packedState->valueOr(out.packedState);
    return true;
}

namespace {

QGridLayout* conditionGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // Column 0 stays empty beside the controls and so indents them under their button.
    grid->setColumnMinimumWidth(0, 20);
    grid->setVerticalSpacing(4);
    return grid;
}

} // namespace

// --- page 221 -----------------------------------------------------------------------------------

CDynamicPage3::CDynamicPage3(const BlinkPage& data, const DialogServices& services, const PointDatabase& db,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_loaded(data)
{
    setObjectName("page221");
    auto* grid = conditionGrid(this);
    m_choice = new ChoiceRow("choice", {"模拟量连接", "开关量连接", "打包点连接"}, Qt::Horizontal, this);
    m_conditions.Build(this, grid, m_choice, data, m_services, db);
    // The condition rows end at row 5; the empty row 6 takes the spare height and keeps them at
    // the top.
    grid->setRowStretch(6, 1);
    m_choice->setValue(data.choice);
    // Choice 2 is the packed point, the one kind that needs its lists filled. The opening choice
    // was set before this handler, so the same two steps follow below.
    m_choice->onChosen = [this](int choice) {
        enableByKind();
        if (choice == 2)
            m_conditions.packed->fillLists();
    };
    enableByKind();
    if (m_choice->value() == 2)
        m_conditions.packed->fillLists();
}

void CDynamicPage3::enableByKind()
{
    // A choice and its row share the numbers 0 to 2, so at most one row is enabled.
    for (int i = 0; i < 3; ++i)
        m_conditions.rows[static_cast<std::size_t>(i)]->setEnabled(m_choice->value() == i);
}

// Serves both Store, with services, and Current, without. It works on a copy of m_loaded and
// assigns `out` only at the end, so a refusal changes nothing for the caller.
bool CDynamicPage3::read(BlinkPage& out, const DialogServices* services) const
{
    BlinkPage b = m_loaded;
    b.choice = m_choice->valueOr(m_loaded.choice);
    if (!m_conditions.Read(b, services))
        return false;
    out = b;
    return true;
}

bool CDynamicPage3::Store(BlinkPage& out) const { return read(out, &m_services); }

BlinkPage CDynamicPage3::Current() const
{
    // The initial contents of `b` do not reach the caller: without services read() cannot fail and
    // overwrites all of it.
    BlinkPage b;
    read(b, nullptr);
    return b;
}

// --- page 222 -----------------------------------------------------------------------------------

CDynamicPage4::CDynamicPage4(const HideMovePage& data, const DialogServices& services, const PointDatabase& db,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_loaded(data)
{
    setObjectName("page222");
    auto* grid = conditionGrid(this);
    m_choice = new ChoiceRow("choice", {"模拟量隐藏", "开关量隐藏", "打包点隐藏", "模拟量移动"}, Qt::Horizontal, this);
    m_conditions.Build(this, grid, m_choice, data, m_services, db);
    m_choice->button(3)->setEnabled(OffersMoveChoice(data.ownerTypeCode));
    // Build left button 3 in the hidden choice row; adding it to the grid makes it a child of the
    // page, on the first row after the conditions.
    grid->addWidget(m_choice->button(3), 6, 0, 1, 2);

    // The move point's browse button stays enabled whatever the kind.
    m_movePoint = new PointField("movePoint", m_services, this);
    m_movePoint->setPoint(data.movePoint);
    m_low = MakeEdit("low", this, 70);
    ShowNumber(m_low, data.low);
    m_high = MakeEdit("high", this, 70);
    ShowNumber(m_high, data.high);
    m_distance = MakeEdit("distance", this, 60);
    ShowInteger(m_distance, data.distance);
    m_direction = new ChoiceRow("direction", {"右", "左", "上", "下"}, Qt::Horizontal, this);
    m_direction->setValue(data.direction);
    m_moveRow = row(this, {{"下限", m_low}, {"上限", m_high}, {"距离", m_distance}, {"", m_direction}});
    grid->addWidget(m_movePoint, 7, 1);
    grid->addWidget(m_moveRow, 8, 1);
    grid->setRowStretch(9, 1);

    m_choice->setValue(data.choice);
    // As on page 221, only choice 2 fills the packed lists, and the opening choice is handled by
    // the calls below.
    m_choice->onChosen = [this](int choice) {
        enableByKind();
        if (choice == 2)
            m_conditions.packed->fillLists();
    };
    enableByKind();
    if (m_choice->value() == 2)
        m_conditions.packed->fillLists();
}

void CDynamicPage4::enableByKind()
{
    const int choice = m_choice->value();
    // Choice 3, the move, has no condition row: all three go off and the move controls below come
    // on.
    for (int i = 0; i < 3; ++i)
        m_conditions.rows[static_cast<std::size_t>(i)]->setEnabled(choice == i);
    m_movePoint->nameEdit()->setEnabled(choice == 3);
    m_moveRow->setEnabled(choice == 3);
}

bool CDynamicPage4::read(HideMovePage& out, const DialogServices* services) const
{
    // ownerTypeCode has no control on this page; starting from m_loaded carries it through to the
    // stored data.
    HideMovePage h = m_loaded;
    h.choice = m_choice->valueOr(m_loaded.choice);
    if (!m_conditions.Read(h, services))
        return false;
    // The tests stop at the first refused value, before `out` is touched. Without services none of
    // them can fail, and each keeps its loaded value when the text does not read.
    if (!readNumber(m_low, h.low, services) || !readNumber(m_high, h.high, services) ||
        !readInteger(m_distance, h.distance, services))
        return false;
    h.direction = m_direction->valueOr(m_loaded.direction);
    h.movePoint = m_movePoint->point();
    out = h;
    return true;
}

bool CDynamicPage4::Store(HideMovePage& out) const { return read(out, &m_services); }

HideMovePage CDynamicPage4::Current() const
{
    HideMovePage h;
    // The result can be ignored, since read() without services returns true and fills `h`.
    read(h, nullptr);
    return h;
}

} // namespace dcs::graphics::ui
