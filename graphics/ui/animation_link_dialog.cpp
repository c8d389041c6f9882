// Dialog 140 "动画连接".
#include "graphics/ui/animation_link_dialog.h"

#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

QGroupBox* CAnimationLinkDlg::group(const QString& name, const QString& title, bool checked)
{
    auto* g = new QGroupBox(title, this);
    g->setObjectName(name);
    g->setCheckable(true);
    g->setChecked(checked);
    return g;
}

CAnimationLinkDlg::CAnimationLinkDlg(AnimationLinkData& data, const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("动画连接");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("连接类型", this));
    m_kind = new ChoiceRow("linkKind", {"模拟量", "开关量"}, Qt::Horizontal, this);
    top->addWidget(m_kind);
    layout->addLayout(top);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);

    // Analog colours: a value and a colour for each of the five ranges.
    m_analogColour = group("analogColour", "模拟量颜色", data.analogColourOn);
    auto* a = new QGridLayout(m_analogColour);
    m_analogColourPoint = new PointField("analogColourPoint", m_services, m_analogColour);
    m_analogColourPoint->setPoint(data.analogColourPoint);
    a->addWidget(m_analogColourPoint, 0, 0, 1, 5);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        a->addWidget(new QLabel(QString("值%1").arg(i + 1), m_analogColour), i + 1, 0);
        m_values[k] = MakeEdit(QString("value%1").arg(i), m_analogColour, 80);
        ShowNumber(m_values[k], data.values[k]);
        a->addWidget(m_values[k], i + 1, 1);
        a->addWidget(new QLabel("颜色", m_analogColour), i + 1, 2);
        m_colours[k] = new ColourSwatch(QString("colour%1").arg(i), m_services, m_analogColour);
        m_colours[k]->setColour(data.colours[k]);
        a->addWidget(m_colours[k], i + 1, 3);
    }
    a->setColumnStretch(4, 1);
    left->addWidget(m_analogColour);

    m_digitalColour = group("digitalColour", "开关量颜色", data.digitalColourOn);
    auto* d = new QGridLayout(m_digitalColour);
    m_digitalColourPoint = new PointField("digitalColourPoint", m_services, m_digitalColour);
    m_digitalColourPoint->setPoint(data.digitalColourPoint);
    d->addWidget(m_digitalColourPoint, 0, 0, 1, 5);
    m_colour0 = new ColourSwatch("stateColour0", m_services, m_digitalColour);
    m_colour0->setColour(data.colour0);
    m_colour1 = new ColourSwatch("stateColour1", m_services, m_digitalColour);
    m_colour1->setColour(data.colour1);
    d->addWidget(new QLabel("0", m_digitalColour), 1, 0);
    d->addWidget(m_colour0, 1, 1);
    d->addWidget(new QLabel("1", m_digitalColour), 1, 2);
    d->addWidget(m_colour1, 1, 3);
    d->setColumnStretch(4, 1);
    left->addWidget(m_digitalColour);
    left->addStretch();

    // Hide and blink: a value and a condition for an analog point, a state for a digital one.
    auto conditionPart = [this](QGroupBox* box, const QString& prefix, PointField*& point, QWidget*& analog,
                                QLineEdit*& value, ChoiceRow*& condition, ChoiceRow*& state, const PointChoice& p,
                                double v, int c, int s) {
        auto* form = new QVBoxLayout(box);
        point = new PointField(prefix + "Point", m_services, box);
        point->setPoint(p);
        form->addWidget(point);
        analog = new QWidget(box);
        auto* row = new QHBoxLayout(analog);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel("值", analog));
        value = MakeEdit(prefix + "Value", analog, 80);
        ShowNumber(value, v);
        row->addWidget(value);
        condition = new ChoiceRow(prefix + "Condition", linkConditions(), Qt::Horizontal, analog);
        condition->setValue(c);
        row->addWidget(condition);
        form->addWidget(analog);
        state = new ChoiceRow(prefix + "State", linkStates(), Qt::Horizontal, box);
        state->setValue(s);
        form->addWidget(state);
    };
    m_hide = group("hide", "隐藏", data.hideOn);
    conditionPart(m_hide, "hide", m_hidePoint, m_hideAnalog, m_hideValue, m_hideCondition, m_hideState, data.hidePoint,
                  data.hideValue, data.hideCondition, data.hideState);
    right->addWidget(m_hide);
    m_blink = group("blink", "闪烁", data.blinkOn);
    conditionPart(m_blink, "blink", m_blinkPoint, m_blinkAnalog, m_blinkValue, m_blinkCondition, m_blinkState,
                  data.blinkPoint, data.blinkValue, data.blinkCondition, data.blinkState);
    right->addWidget(m_blink);

    m_move = group("move", "移动：", data.moveOn);
    auto* m = new QFormLayout(m_move);
    m_movePoint = new PointField("movePoint", m_services, m_move);
    m_movePoint->setPoint(data.movePoint);
    m->addRow(m_movePoint);
    m_moveHigh = MakeEdit("moveHigh", m_move, 80);
    ShowNumber(m_moveHigh, data.moveHigh);
    m->addRow("最大值", m_moveHigh);
    m_moveLow = MakeEdit("moveLow", m_move, 80);
    ShowNumber(m_moveLow, data.moveLow);
    m->addRow("最小值", m_moveLow);
    m_moveDistance = MakeEdit("moveDistance", m_move, 80);
    ShowInteger(m_moveDistance, data.moveDistance);
    m->addRow("最大移动距离", m_moveDistance);
    m_moveDirection = new ChoiceRow("moveDirection", {"向右", "向左", "向上", "向下"}, Qt::Horizontal, m_move);
    m_moveDirection->setValue(data.moveDirection);
    m->addRow(m_moveDirection);
    right->addWidget(m_move);
    right->addStretch();

    layout->addWidget(MakeOkCancel(this));
    m_kind->setValue(data.linkKind);
    m_kind->onChosen = [this](int kind) { showKind(kind); };
    showKind(data.linkKind);
}

void CAnimationLinkDlg::showKind(int kind)
{
    const bool analog = kind == 0, digital = kind == 1;
    // The parts of the other kind are shown off.
    if (!analog) {
        m_analogColour->setChecked(false);
        m_move->setChecked(false);
    }
    if (!digital)
        m_digitalColour->setChecked(false);
    m_analogColour->setEnabled(analog);
    m_move->setEnabled(analog);
    m_digitalColour->setEnabled(digital);
    m_hideAnalog->setVisible(!digital);
    m_blinkAnalog->setVisible(!digital);
    m_hideState->setVisible(digital);
    m_blinkState->setVisible(digital);
}

void CAnimationLinkDlg::accept()
{
    AnimationLinkData d = m_data;
    d.linkKind = m_kind->valueOr(m_data.linkKind);
    const bool analog = d.linkKind == 0, digital = d.linkKind == 1;
    d.analogColourOn = m_analogColour->isChecked();
    if (d.analogColourOn) {
        for (std::size_t i = 0; i < 5; ++i) {
            const auto v = ReadNumber(m_values[i], m_services);
            if (!v)
                return;
            d.values[i] = *v;
            d.colours[i] = m_colours[i]->colour();
        }
        d.analogColourPoint = m_analogColourPoint->point();
    }
    d.digitalColourOn = m_digitalColour->isChecked();
    if (d.digitalColourOn) {
        d.colour0 = m_colour0->colour();
        d.colour1 = m_colour1->colour();
        d.digitalColourPoint = m_digitalColourPoint->point();
    }
    d.hideOn = m_hide->isChecked();
    if (d.hideOn) {
        if (analog) {
            const auto v = ReadNumber(m_hideValue, m_services);
            if (!v)
                return;
            d.hideValue = *v;
            d.hideCondition = m_hideCondition->valueOr(d.hideCondition);
        } else if (digital) {
            d.hideState = m_hideState->valueOr(d.hideState);
        }
        d.hidePoint = m_hidePoint->point();
    }
    d.blinkOn = m_blink->isChecked();
    if (d.blinkOn) {
        if (analog) {
            const auto v = ReadNumber(m_blinkValue, m_services);
            if (!v)
                return;
            d.blinkValue = *v;
            d.blinkCondition = m_blinkCondition->valueOr(d.blinkCondition);
        } else if (digital) {
            d.blinkState = m_blinkState->valueOr(d.blinkState);
        }
        d.blinkPoint = m_blinkPoint->point();
    }
    d.moveOn = m_move->isChecked();
    if (d.moveOn) {
        const auto high = ReadNumber(m_moveHigh, m_services);
        if (!high)
            return;
        const auto low = ReadNumber(m_moveLow, m_services);
        if (!low)
            return;
        const auto distance = ReadIntegerInRange(m_moveDistance, 0, kLargestMoveDistance, m_services);
        if (!distance)
            return;
        d.moveHigh = *high;
        d.moveLow = *low;
        d.moveDistance = *distance;
        d.moveDirection = m_moveDirection->valueOr(d.moveDirection);
        d.movePoint = m_movePoint->point();
    }
    m_data = d;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
