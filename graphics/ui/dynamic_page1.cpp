// Page 219 "基本属性".
#include "graphics/ui/dynamic_page1.h"

#include "graphics/model/page_rules.h"
#include "graphics/ui/number_edits.h"
#include "platform/draw/qt/painter_context.h"

#include <QLabel>
#include <QPainter>

namespace dcs::graphics::ui {

namespace {

// The timer's periods: the first refresh after the page shows, and after a repaint.
constexpr int kFirstRefreshMs = 50;
// Each repaint restarts the timer with this period, so a burst of repaints leads to one refresh,
// 20 ms after the last.
constexpr int kRepaintRefreshMs = 20;
// The largest list entry the timer selects.
constexpr int kLargestListEntry = 14;

QLineEdit* edit(const char* name, QWidget* parent, int x, int y, int width)
{
    QLineEdit* e = MakeEdit(name, parent, width);
    e->move(x, y);
    return e;
}

// PageRect holds edges while QRect takes a size: left 10 and right 50 give a width of 40.
QRect qrect(const PageRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// An entry outside 0 to 14 leaves the list alone, while one in that range but past the list's end
// clears the selection. In a list of 10 entries, 12 selects nothing and 15 changes nothing.
void selectEntry(QComboBox* list, int entry)
{
    if (entry >= 0 && entry <= kLargestListEntry)
        list->setCurrentIndex(entry < list->count() ? entry : -1);
}

} // namespace

// Builds the page and, as hidden children, the three link pages whose Current() data refresh later
// sums up. The pattern and line width are kept in members beside their lists, because a list may
// show no selection while the stored value must survive.
CDynamicPage1::CDynamicPage1(const DynamicSheet& sheet, const DialogServices& services, const PointDatabase& db,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_summary(SummarisedBasic(sheet)),
      m_pattern(sheet.basic.patternEntry), m_lineWidth(sheet.basic.lineWidthIndex)
{
    const BasicPage& data = sheet.basic;
    setObjectName("page219");
    setMinimumSize(460, 390);
    m_colourPage = new CDynamicPage2(sheet.colour, services, db, this);
    m_blinkPage = new CDynamicPage3(sheet.blink, services, db, this);
    m_hideMovePage = new CDynamicPage4(sheet.hideMove, services, db, this);
    for (QWidget* page : {static_cast<QWidget*>(m_colourPage), static_cast<QWidget*>(m_blinkPage),
                          static_cast<QWidget*>(m_hideMovePage)})
        page->hide();

    PlacedLabel("填充：   颜色", this, 20, 40);
    m_fill = new ColourSwatch("fillColour", m_services, this);
    m_fill->placeAt(kFillSwatch.left, kFillSwatch.top, kFillSwatch.right, kFillSwatch.bottom);
    m_fill->setColour(data.fillColour);
    PlacedLabel("边框：   颜色", this, 20, 72);
    m_border = new ColourSwatch("borderColour", m_services, this);
    m_border->placeAt(kBorderSwatch.left, kBorderSwatch.top, kBorderSwatch.right, kBorderSwatch.bottom);
    m_border->setColour(data.borderColour);

    PlacedLabel("属性", this, 210, 40);
    m_patternList = new CFillStyleCombo(ShownPatternEntry(data.patternEntry), this);
    m_patternList->setObjectName("patternList");
    m_patternList->setGeometry(250, 36, 150, 24);
    // activated fires only for a user's choice, so selections made by the timer do not overwrite
    // m_pattern. List index and stored entry are different numberings, hence the conversion on the
    // way in and out.
    connect(m_patternList, &QComboBox::activated, this, [this](int index) { m_pattern = StoredPatternEntry(index); });
    PlacedLabel("线宽", this, 210, 72);
    m_lineWidthList = new CLineStyleCombo(data.lineWidthIndex, this);
    m_lineWidthList->setObjectName("lineWidthList");
    m_lineWidthList->setGeometry(250, 68, 150, 24);
    // currentIndexChanged also fires for selections made in code. Ignoring -1 keeps the stored
    // width when selectEntry clears the list.
    connect(m_lineWidthList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_lineWidth = index;
    });

    PlacedLabel("位置：   上方", this, 20, 112);
    m_top = edit("top", this, 110, 108, 60);
    PlacedLabel("左侧", this, 190, 112);
    m_left = edit("left", this, 230, 108, 60);
    PlacedLabel("大小：   高度", this, 20, 146);
    m_height = edit("height", this, 110, 142, 60);
    PlacedLabel("宽度", this, 190, 146);
    m_width = edit("width", this, 230, 142, 60);
    ShowInteger(m_left, data.left);
    ShowInteger(m_top, data.top);
    ShowInteger(m_width, data.width);
    ShowInteger(m_height, data.height);

    PlacedLabel("连接类型", this, 110, 202);
    PlacedLabel("点名", this, 220, 202);
    m_colourRow = addLinkRow(224, "colour", "改变颜色");
    m_blinkRow = addLinkRow(272, "blink", "闪烁");
    m_hideRow = addLinkRow(316, "hide", "隐藏");
    m_moveRow = addLinkRow(356, "move", "移动");
    m_changeColour = m_colourRow.box;
    // Replaces the name "colour" that addLinkRow gave the box; the row's two edits keep the
    // "colour" prefix.
    m_changeColour->setObjectName("changeColour");
    m_blink = m_blinkRow.box;
    m_hide = m_hideRow.box;
    m_move = m_moveRow.box;
    m_changeColour->setChecked(data.changeColour);
    m_blink->setChecked(data.blink);
    m_hide->setChecked(data.hide);
    m_move->setChecked(data.move);
    // A disabled box keeps its check mark, and Store still reads it.
    m_changeColour->setEnabled(OffersColourChange(data.ownerTypeCode));
    m_move->setEnabled(OffersMove(data.ownerTypeCode));
    showSummary();

    // The timer fires once per start. A refresh that finds a change asks for a repaint, which
    // starts the timer again; one that finds no change lets the cycle end.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        selectEntry(m_patternList, m_pattern);
        selectEntry(m_lineWidthList, m_lineWidth);
        refresh();
    });
}

// Makes one link row at height top: the check box, then read-only edits for the link kind and the
// point name. Their texts come from showSummary, not from the user.
CDynamicPage1::LinkRow CDynamicPage1::addLinkRow(int top, const QString& name, const QString& text)
{
    LinkRow r;
    r.box = new QCheckBox(text, this);
    r.box->setObjectName(name);
    r.box->move(20, top + 2);
    r.kindText = MakeEdit(name + "KindText", this, 100);
    r.kindText->move(110, top);
    r.kindText->setReadOnly(true);
    r.pointName = MakeEdit(name + "Tag", this, 110);
    r.pointName->move(220, top);
    r.pointName->setReadOnly(true);
    connect(r.box, &QCheckBox::clicked, this, [this] {
        // The owner's callback runs first; the repaint then starts the timer, and refresh brings
        // the new check state into the summary.
        if (onBoxClicked)
            onBoxClicked();
        update();
    });
    return r;
}

// Rebuilds the summary from the boxes and the three link pages, and redraws only if something
// differs. This is how edits made on those pages reach this page without a signal.
void CDynamicPage1::refresh()
{
    BasicPage s = m_summary;
    s.changeColour = changeColour();
    s.blink = blink();
    s.hide = hide();
    s.move = move();
    SummariseLinks(s, m_colourPage->Current(), m_blinkPage->Current(), m_hideMovePage->Current());
    // Without this exit each refresh would cause a repaint and each repaint another refresh,
    // without end.
    if (s == m_summary)
        return;
    m_summary = s;
    showSummary();
    update();
}

void CDynamicPage1::showSummary()
{
    // Pairs each row with its kind text and point name by address, so the strings are not copied.
    const std::pair<const LinkRow*, std::pair<const std::string*, const std::string*>> texts[] = {
        {&m_colourRow, {&m_summary.colourKindText, &m_summary.colourPointName}},
        {&m_blinkRow, {&m_summary.blinkKindText, &m_summary.blinkPointName}},
        {&m_hideRow, {&m_summary.hideKindText, &m_summary.hidePointName}},
        {&m_moveRow, {&m_summary.moveKindText, &m_summary.movePointName}},
    };
    for (const auto& [row, text] : texts) {
        row->kindText->setText(QString::fromStdString(*text.first));
        row->pointName->setText(QString::fromStdString(*text.second));
    }
}

void CDynamicPage1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show starts the timer here; later shows rely on the repaint they bring.
    if (!m_started) {
        m_started = true;
        m_timer.start(kFirstRefreshMs);
    }
}

void CDynamicPage1::paintEvent(QPaintEvent*)
{
    // Painting also drives the polling: restarting the running timer pushes the refresh back until
    // the repaints pause.
    m_timer.start(kRepaintRefreshMs);
    QPainter p(this);
    QFont font("宋体");
    font.setPixelSize(15);
    font.setStretch(QFont::Condensed);
    p.setFont(font);
    p.setPen(Qt::black);
    const ColourPreview preview = ColourPreviewOf(m_summary);
    for (const PreviewBand& band : preview.bands) {
        p.setBrush(ToQColor(band.colour));
        // The outline pen draws one pixel beyond the rectangle's right and bottom. A band 40 wide
        // is drawn as 39 so that it covers 40 pixels with its outline.
        p.drawRect(qrect(band.rect).adjusted(0, 0, -1, -1));
    }
    const auto write = [&p](int x, int y, const std::string& text) {
        p.drawText(QRect(x, y, 120, 16), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    };
    for (const PreviewLabel& l : preview.labels)
        write(l.x, l.y, l.text);
    write(kConditionTextX, kBlinkConditionY, m_summary.blinkConditionText);
    write(kConditionTextX, kHideConditionY, m_summary.hideConditionText);
}

// Reads the four numbers and stops at the first one refused, so the order top, width, left, height
// decides which is reported first. out is assigned only when all four are valid.
bool CDynamicPage1::Store(BasicPage& out) const
{
    const auto top = ReadUnsigned(m_top, m_services);
    if (!top)
        return false;
    const auto width = ReadUnsigned(m_width, m_services);
    if (!width)
        return false;
    const auto left = ReadUnsigned(m_left, m_services);
    if (!left)
        return false;
    const auto height = ReadUnsigned(m_height, m_services);
    if (!height)
        return false;
    // Starting from the summary keeps the fields this page has no input for, such as the link
    // texts and the owner type code. The link texts are those of the last refresh.
    BasicPage b = m_summary;
    b.left = *left;
    b.top = *top;
    b.width = *width;
    b.height = *height;
    b.fillColour = m_fill->colour();
    b.borderColour = m_border->colour();
    // Taken from the member, not the list, whose index is in the shown numbering and may be -1.
    b.patternEntry = m_pattern;
    b.lineWidthIndex = m_lineWidth;
    b.changeColour = m_changeColour->isChecked();
    b.blink = m_blink->isChecked();
    b.hide = m_hide->isChecked();
    b.move = m_move->isChecked();
    out = b;
    return true;
}

} // namespace dcs::graphics::ui
