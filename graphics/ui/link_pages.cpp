// The link pages 220, 221 and 222 of the animation sheet.
#include "graphics/ui/link_pages.h"

#include "graphics/model/page_rules.h"
#include "graphics/ui/number_edits.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

namespace {

// A stack with one part per choice and an empty part shown while nothing is chosen.
QStackedWidget* makeParts(QWidget* page, ChoiceRow* choice)
{
    auto* stack = new QStackedWidget(page);
    stack->setObjectName("parts");
    choice->onChosen = [stack](int i) { stack->setCurrentIndex(i); };
    return stack;
}

void showChoice(ChoiceRow* choice, QStackedWidget* parts, int value)
{
    choice->setValue(value);
    parts->setCurrentIndex(choice->value() >= 0 ? choice->value() : parts->count() - 1);
}

QWidget* part(QStackedWidget* stack)
{
    auto* w = new QWidget(stack);
    stack->addWidget(w);
    return w;
}

ColourSwatch* swatch(QGridLayout* grid, int row, int column, const QString& text, const QString& name, Color colour,
                     const DialogServices& services, QWidget* parent)
{
    auto* s = new ColourSwatch(name, services, parent);
    s->setColour(colour);
    grid->addWidget(new QLabel(text, parent), row, column);
    grid->addWidget(s, row, column + 1);
    return s;
}


const QStringList kBits = {"0", "1"};

} // namespace

// --- page 220 -----------------------------------------------------------------------------------

CDynamicPage2::CDynamicPage2(const ColourPage& data, const DialogServices& services, const PointDatabase& db,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_loaded(data)
{
    setObjectName("page220");
    auto* layout = new QVBoxLayout(this);
    m_kind = new ChoiceRow("linkKind", {"模拟量连接", "开关量连接", "三位开关连接", "打包点连接"}, Qt::Horizontal, this);
    layout->addWidget(m_kind);
    m_parts = makeParts(this, m_kind);
    layout->addWidget(m_parts);

    QWidget* analog = part(m_parts);
    auto* av = new QVBoxLayout(analog);
    m_analogPoint = new PointField("analogPoint", m_services, analog);
    m_analogPoint->setPoint(data.analogPoint);
    av->addWidget(m_analogPoint);
    auto* a = new QGridLayout;
    av->addLayout(a);
    av->addStretch();
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        a->addWidget(new QLabel(QString("值%1").arg(i + 1), analog), i, 0);
        m_values[k] = MakeEdit(QString("value%1").arg(i), analog, 80);
        ShowNumber(m_values[k], data.values[k]);
        a->addWidget(m_values[k], i, 1);
        m_colours[k] = swatch(a, i, 2, "颜色", QString("colour%1").arg(i), data.colours[k], m_services, analog);
    }
    a->setColumnStretch(4, 1);

    QWidget* digital = part(m_parts);
    auto* dv = new QVBoxLayout(digital);
    m_digitalPoint = new PointField("digitalPoint", m_services, digital);
    m_digitalPoint->setPoint(data.digitalPoint);
    dv->addWidget(m_digitalPoint);
    auto* d = new QGridLayout;
    dv->addLayout(d);
    dv->addStretch();
    m_digital0 = swatch(d, 0, 0, "0", "digitalColour0", data.digitalColour0, m_services, digital);
    m_digital1 = swatch(d, 1, 0, "1", "digitalColour1", data.digitalColour1, m_services, digital);
    d->setColumnStretch(2, 1);

    QWidget* twoPoints = part(m_parts);
    auto* tv = new QVBoxLayout(twoPoints);
    m_firstPoint = new PointField("firstPoint", m_services, twoPoints, "第一点");
    m_firstPoint->setPoint(data.firstPoint);
    m_secondPoint = new PointField("secondPoint", m_services, twoPoints, "第二点");
    m_secondPoint->setPoint(data.secondPoint);
    tv->addWidget(m_firstPoint);
    tv->addWidget(m_secondPoint);
    auto* t = new QGridLayout;
    tv->addLayout(t);
    tv->addStretch();
    const char* states[] = {"11", "10", "01", "00"};
    for (int i = 0; i < 4; ++i)
        m_switchColours[static_cast<std::size_t>(i)] = swatch(t, 0, 2 * i, states[i], QString("switchColour%1").arg(i),
                                                              data.switchColours[static_cast<std::size_t>(i)], m_services,
                                                              twoPoints);
    t->setColumnStretch(8, 1);

    QWidget* packed = part(m_parts);
    auto* pv = new QVBoxLayout(packed);
    m_packed = new PackedField("packed", m_services, packed);
    m_packed->setPacked(data.packed, db);
    pv->addWidget(m_packed);
    auto* p = new QGridLayout;
    pv->addLayout(p);
    pv->addStretch();
    m_packed0 = swatch(p, 0, 0, "0", "packedColour0", data.packedColour0, m_services, packed);
    m_packed1 = swatch(p, 1, 0, "1", "packedColour1", data.packedColour1, m_services, packed);
    p->setColumnStretch(2, 1);

    part(m_parts); // nothing chosen
    showChoice(m_kind, m_parts, data.linkKind);
}

bool CDynamicPage2::Store(ColourPage& out) const
{
    ColourPage c = m_loaded;
    c.linkKind = m_kind->valueOr(m_loaded.linkKind);
    switch (m_kind->value()) {
    case 0:
        for (std::size_t i = 0; i < 5; ++i) {
            const auto v = ReadNumber(m_values[i], m_services);
            if (!v)
                return false;
            c.values[i] = *v;
            c.colours[i] = m_colours[i]->colour();
        }
        c.analogPoint = m_analogPoint->point();
        break;
    case 1:
        c.digitalPoint = m_digitalPoint->point();
        c.digitalColour0 = m_digital0->colour();
        c.digitalColour1 = m_digital1->colour();
        break;
    case 2:
        c.firstPoint = m_firstPoint->point();
        c.secondPoint = m_secondPoint->point();
        for (std::size_t i = 0; i < 4; ++i)
            c.switchColours[i] = m_switchColours[i]->colour();
        break;
    case 3: {
        const auto packed = m_packed->packed();
        if (!packed)
            return false;
        c.packed = *packed;
        c.packedColour0 = m_packed0->colour();
        c.packedColour1 = m_packed1->colour();
        break;
    }
    default: break;
    }
    out = c;
    return true;
}

// --- the condition parts of pages 221 and 222 ----------------------------------------------------

template <class Page>
void LinkConditionParts::Build(QStackedWidget* parts, const Page& data, const DialogServices& services,
                               const PointDatabase& db)
{
    QWidget* analog = part(parts);
    auto* a = new QFormLayout(analog);
    analogPoint = new PointField("analogPoint", services, analog);
    analogPoint->setPoint(data.analogPoint);
    a->addRow(analogPoint);
    value = MakeEdit("value", analog, 80);
    ShowNumber(value, data.value);
    a->addRow("值", value);
    condition = new ChoiceRow("condition", linkConditions(), Qt::Horizontal, analog);
    condition->setValue(data.condition);
    a->addRow("条件", condition);

    QWidget* digital = part(parts);
    auto* d = new QFormLayout(digital);
    digitalPoint = new PointField("digitalPoint", services, digital);
    digitalPoint->setPoint(data.digitalPoint);
    d->addRow(digitalPoint);
    state = new ChoiceRow("state", linkStates(), Qt::Horizontal, digital);
    state->setValue(data.state);
    d->addRow("状态", state);

    QWidget* bits = part(parts);
    auto* p = new QFormLayout(bits);
    packed = new PackedField("packed", services, bits);
    packed->setPacked(data.packed, db);
    p->addRow(packed);
    packedState = new ChoiceRow("packedState", kBits, Qt::Horizontal, bits);
    packedState->setValue(data.packedState);
    p->addRow("状态", packedState);
}

template <class Page>
bool LinkConditionParts::Store(int choice, Page& out, const DialogServices& services) const
{
    switch (choice) {
    case 0: {
        const auto v = ReadNumber(value, services);
        if (!v)
            return false;
        out.value = *v;
        out.analogPoint = analogPoint->point();
        out.condition = condition->valueOr(out.condition);
        break;
    }
    case 1:
        out.digitalPoint = digitalPoint->point();
        out.state = state->valueOr(out.state);
        break;
    case 2: {
        const auto p = packed->packed();
        if (!p)
            return false;
        out.packed = *p;
        out.packedState = packedState->valueOr(out.packedState);
        break;
    }
    default: break;
    }
    return true;
}

// --- page 221 -----------------------------------------------------------------------------------

CDynamicPage3::CDynamicPage3(const BlinkPage& data, const DialogServices& services, const PointDatabase& db,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_loaded(data)
{
    setObjectName("page221");
    auto* layout = new QVBoxLayout(this);
    m_choice = new ChoiceRow("choice", {"模拟量", "开关量", "打包点"}, Qt::Horizontal, this);
    layout->addWidget(m_choice);
    m_parts = makeParts(this, m_choice);
    layout->addWidget(m_parts);

    m_conditions.Build(m_parts, data, m_services, db);

    part(m_parts);
    showChoice(m_choice, m_parts, data.choice);
    layout->addStretch();
}

bool CDynamicPage3::Store(BlinkPage& out) const
{
    BlinkPage b = m_loaded;
    b.choice = m_choice->valueOr(m_loaded.choice);
    switch (m_choice->value()) {
    case 0:
    case 1:
    case 2:
        if (!m_conditions.Store(m_choice->value(), b, m_services))
            return false;
        break;
    default: break;
    }
    out = b;
    return true;
}

// --- page 222 -----------------------------------------------------------------------------------

CDynamicPage4::CDynamicPage4(const HideMovePage& data, const DialogServices& services, const PointDatabase& db,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_loaded(data)
{
    setObjectName("page222");
    auto* layout = new QVBoxLayout(this);
    m_choice = new ChoiceRow("choice", {"模拟量隐藏", "开关量隐藏", "打包点隐藏", "模拟量移动"}, Qt::Horizontal, this);
    m_choice->button(3)->setEnabled(OffersMoveChoice(data.ownerTypeCode));
    layout->addWidget(m_choice);
    m_parts = makeParts(this, m_choice);
    layout->addWidget(m_parts);

    m_conditions.Build(m_parts, data, m_services, db);

    QWidget* move = part(m_parts);
    auto* m = new QFormLayout(move);
    m_movePoint = new PointField("movePoint", m_services, move);
    m_movePoint->setPoint(data.movePoint);
    m->addRow(m_movePoint);
    m_low = MakeEdit("low", move, 80);
    ShowNumber(m_low, data.low);
    m->addRow("下限", m_low);
    m_high = MakeEdit("high", move, 80);
    ShowNumber(m_high, data.high);
    m->addRow("上限", m_high);
    m_distance = MakeEdit("distance", move, 80);
    ShowInteger(m_distance, data.distance);
    m->addRow("距离", m_distance);
    m_direction = new ChoiceRow("direction", {"右", "左", "上", "下"}, Qt::Horizontal, move);
    m_direction->setValue(data.direction);
    m->addRow("方向", m_direction);

    part(m_parts);
    showChoice(m_choice, m_parts, data.choice);
    layout->addStretch();
}

bool CDynamicPage4::Store(HideMovePage& out) const
{
    HideMovePage h = m_loaded;
    h.choice = m_choice->valueOr(m_loaded.choice);
    switch (m_choice->value()) {
    case 0:
    case 1:
    case 2:
        if (!m_conditions.Store(m_choice->value(), h, m_services))
            return false;
        break;
    case 3: {
        const auto low = ReadNumber(m_low, m_services);
        if (!low)
            return false;
        const auto high = ReadNumber(m_high, m_services);
        if (!high)
            return false;
        const auto distance = ReadInteger(m_distance, m_services);
        if (!distance)
            return false;
        h.low = *low;
        h.high = *high;
        h.distance = *distance;
        h.direction = m_direction->valueOr(m_loaded.direction);
        h.movePoint = m_movePoint->point();
        break;
    }
    default: break;
    }
    out = h;
    return true;
}

} // namespace dcs::graphics::ui
