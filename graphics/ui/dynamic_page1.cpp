// Page 219 "基本属性".
#include "graphics/ui/dynamic_page1.h"

#include "graphics/model/page_rules.h"
#include "graphics/ui/number_edits.h"
#include "platform/draw/qt/painter_context.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <tuple>

namespace dcs::graphics::ui {

namespace {

// The fill ranges as the page sums them up: a bar of each range's colour over its value.
class RangeSummary : public QWidget {
public:
    RangeSummary(const BasicPage& data, QWidget* parent) : QWidget(parent), m_data(data)
    {
        setObjectName("summary");
        setFixedSize(160, 54);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int count = std::clamp(m_data.summaryCount, 0, 5);
        const int cell = count == 5 ? 20 : count == 4 ? 25 : 50;
        p.setFont(QFont("宋体", 9));
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const QRect bar(i * cell, 16, cell, 20);
            p.setPen(Qt::black);
            p.setBrush(ToQColor(m_data.summaryColours[k]));
            p.drawRect(bar);
            // The five bands' values alternate below and above so that they do not overlap.
            const bool above = count == 5 && i % 2 == 1;
            p.drawText(QRect(bar.left(), above ? 0 : 38, 40, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(m_data.summaryLabels[k]));
        }
    }

private:
    BasicPage m_data;
};

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

} // namespace

CDynamicPage1::CDynamicPage1(const BasicPage& data, const DialogServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_loaded(data), m_pattern(data.patternEntry)
{
    setObjectName("page219");
    auto* layout = new QVBoxLayout(this);

    auto* look = new QGridLayout;
    m_fill = new ColourSwatch("fillColour", m_services, this);
    m_fill->setColour(data.fillColour);
    m_border = new ColourSwatch("borderColour", m_services, this);
    m_border->setColour(data.borderColour);
    look->addWidget(label("填充颜色", this), 0, 0);
    look->addWidget(m_fill, 0, 1);
    look->addWidget(label("边框颜色", this), 0, 2);
    look->addWidget(m_border, 0, 3);
    m_patternList = new CFillStyleCombo(ShownPatternEntry(data.patternEntry), this);
    m_patternList->setObjectName("patternList");
    connect(m_patternList, &QComboBox::activated, this,
            [this](int index) { m_pattern = StoredPatternEntry(index); });
    m_lineWidthList = new CLineStyleCombo(data.lineWidthIndex, this);
    m_lineWidthList->setObjectName("lineWidthList");
    look->addWidget(label("填充样式", this), 1, 0);
    look->addWidget(m_patternList, 1, 1);
    look->addWidget(label("线宽", this), 1, 2);
    look->addWidget(m_lineWidthList, 1, 3);
    layout->addLayout(look);

    auto* place = new QHBoxLayout;
    const std::pair<const char*, QLineEdit**> edits[] = {
        {"左侧", &m_left}, {"上方", &m_top}, {"宽度", &m_width}, {"高度", &m_height}};
    const char* names[] = {"left", "top", "width", "height"};
    const int values[] = {data.left, data.top, data.width, data.height};
    for (int i = 0; i < 4; ++i) {
        *edits[i].second = MakeEdit(names[i], this, 60);
        ShowInteger(*edits[i].second, values[i]);
        place->addWidget(label(edits[i].first, this));
        place->addWidget(*edits[i].second);
    }
    place->addStretch();
    layout->addLayout(place);

    auto* links = new QGroupBox("动态连接", this);
    auto* grid = new QGridLayout(links);
    m_colourRow = addLinkRow(grid, 0, "colour", "改变颜色");
    m_blinkRow = addLinkRow(grid, 1, "blink", "闪烁");
    m_hideRow = addLinkRow(grid, 2, "hide", "隐藏");
    m_moveRow = addLinkRow(grid, 3, "move", "移动");
    m_changeColour = m_colourRow.box;
    m_changeColour->setObjectName("changeColour");
    m_blink = m_blinkRow.box;
    m_hide = m_hideRow.box;
    m_move = m_moveRow.box;
    m_changeColour->setChecked(data.changeColour);
    m_blink->setChecked(data.blink);
    m_hide->setChecked(data.hide);
    m_move->setChecked(data.move);
    m_changeColour->setEnabled(OffersColourChange(data.ownerTypeCode));
    m_move->setEnabled(OffersMove(data.ownerTypeCode));
    const std::pair<const LinkRow*, std::pair<const std::string*, const std::string*>> texts[] = {
        {&m_colourRow, {&data.colourKindText, &data.colourPointName}},
        {&m_blinkRow, {&data.blinkKindText, &data.blinkPointName}},
        {&m_hideRow, {&data.hideKindText, &data.hidePointName}},
        {&m_moveRow, {&data.moveKindText, &data.movePointName}},
    };
    for (const auto& [row, text] : texts) {
        row->kindText->setText(QString::fromStdString(*text.first));
        row->pointName->setText(QString::fromStdString(*text.second));
    }
    for (const auto& [row, text, name] : {std::tuple{1, &data.blinkConditionText, "blinkCondition"},
                                          std::tuple{2, &data.hideConditionText, "hideCondition"}}) {
        auto* condition = label(QString::fromStdString(*text), this);
        condition->setObjectName(name);
        grid->addWidget(condition, row, 5);
    }
    layout->addWidget(links);
    layout->addWidget(new RangeSummary(data, this));
    layout->addStretch();
}

CDynamicPage1::LinkRow CDynamicPage1::addLinkRow(QGridLayout* grid, int row, const QString& name, const QString& text)
{
    LinkRow r;
    r.box = new QCheckBox(text, this);
    r.box->setObjectName(name);
    r.kindText = MakeEdit(name + "KindText", this, 80);
    r.kindText->setReadOnly(true);
    r.pointName = MakeEdit(name + "PointName", this, 120);
    grid->addWidget(r.box, row, 0);
    grid->addWidget(label("类型", this), row, 1);
    grid->addWidget(r.kindText, row, 2);
    grid->addWidget(label("点名", this), row, 3);
    grid->addWidget(r.pointName, row, 4);
    connect(r.box, &QCheckBox::clicked, this, [this] {
        if (onBoxClicked)
            onBoxClicked();
    });
    return r;
}

bool CDynamicPage1::Store(BasicPage& out) const
{
    const auto left = ReadInteger(m_left, m_services);
    if (!left)
        return false;
    const auto top = ReadInteger(m_top, m_services);
    if (!top)
        return false;
    const auto width = ReadInteger(m_width, m_services);
    if (!width)
        return false;
    const auto height = ReadInteger(m_height, m_services);
    if (!height)
        return false;
    BasicPage b = m_loaded;
    b.left = *left;
    b.top = *top;
    b.width = *width;
    b.height = *height;
    b.fillColour = m_fill->colour();
    b.borderColour = m_border->colour();
    b.patternEntry = m_pattern;
    if (m_lineWidthList->currentIndex() >= 0)
        b.lineWidthIndex = m_lineWidthList->currentIndex();
    b.changeColour = m_changeColour->isChecked();
    b.blink = m_blink->isChecked();
    b.hide = m_hide->isChecked();
    b.move = m_move->isChecked();
    b.colourPointName = m_colourRow.pointName->text().toStdString();
    b.blinkPointName = m_blinkRow.pointName->text().toStdString();
    b.hidePointName = m_hideRow.pointName->text().toStdString();
    b.movePointName = m_moveRow.pointName->text().toStdString();
    out = b;
    return true;
}

} // namespace dcs::graphics::ui
