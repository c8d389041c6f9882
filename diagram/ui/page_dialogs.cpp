// The page dialogs.
#include "diagram/ui/page_dialogs.h"

#include "diagram/model/page_drawing.h"
#include "diagram/model/page_list.h"
#include "diagram/ui/dialog_buttons.h"
#include "diagram/ui/field_refusal.h"
#include "diagram/ui/hext_list_box.h"
#include "platform/draw/qt/painter_context.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The object name lets findChild reach the field. Names are unique only within one dialog:
// edit1070 and edit1071 occur in both the new page and the page properties dialog.
QLineEdit* Edit(QWidget* parent, const char* name, int width = 160)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(width);
    return e;
}

// Surrounding blanks are ignored. Empty text, trailing letters as in "12a" and numbers too large
// for int all give nullopt, so callers can tell them from a typed 0.
std::optional<int> ReadInt(const QLineEdit* e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

constexpr const char* kMsgInteger = "请输入一个整数。";
// Format string: %d takes the limit of the field that was refused.
constexpr const char* kMsgMaxChars = "请输入不超过 %d 个字符。";

} // namespace

// ---------------------------------------------------------------------------------------------
// New page.

CNewPageDlg::CNewPageDlg(Log& log, const std::vector<std::string>& entries, QWidget* parent)
    : QDialog(parent), m_log(log), m_entries(entries)
{
    setObjectName("CNewPageDlg");
    setWindowTitle(QString::fromUtf8("新建页"));
    m_pageEdit = Edit(this, "edit1192");
    m_titleEdit = Edit(this, "edit1071", 220);
    m_periodEdit = Edit(this, "edit1070", 60);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("请输入页号："), m_pageEdit);
    form->addRow(QString::fromUtf8("请输入页描述："), m_titleEdit);
    auto* period = new QHBoxLayout;
    period->addWidget(m_periodEdit);
    period->addWidget(new QLabel(QString::fromUtf8("倍基准周期"), this));
    period->addStretch();
    form->addRow(QString::fromUtf8("请输入页运算周期："), period);
    auto* buttons = new QVBoxLayout;
    DialogButtons b = AddDialogButtons(*this, *buttons);
    b.help->setObjectName("button1395");
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
}

// Copies the members into the fields. The constructor leaves the fields empty, so the caller sets
// the members first, then calls Load and shows the dialog.
void CNewPageDlg::Load()
{
    m_pageEdit->setText(QString::number(m_page));
    m_titleEdit->setText(m_title);
    m_periodEdit->setText(QString::number(m_period));
}

// Checks everything before storing anything: a refused input leaves the members as they were and
// the dialog open. The order is integers, page range, then duplicate page.
void CNewPageDlg::accept()
{
    // The page number from before the editing, handed to RefuseField along with the page field
    // when the number is out of range or taken.
    const QString before = QString::number(m_page);
    const auto page = ReadInt(m_pageEdit);
    const auto period = ReadInt(m_periodEdit);
    if (!page || !period) {
        // When both fields are bad, the page field is the one reported.
        RefuseField(m_log, Message{kMsgInteger, "", MessageKind::Warning}, page ? *m_periodEdit : *m_pageEdit);
        return;
    }
    // 1 and 500 are accepted, 0 and 501 are refused.
    if (*page < 1 || *page > 500) {
        char text[96];
        std::snprintf(text, sizeof text, "请输入一个1到%d之间的整数！", 500);
        RefuseField(m_log, Message{text, "页号错误", MessageKind::Warning}, *m_pageEdit, before);
        return;
    }
    // Empty entries are unused places in the list and hold no page number to compare.
    for (const auto& entry : m_entries)
        if (!entry.empty() && EntryPage(entry) == *page) {
            RefuseField(m_log, Message{"已经存在该页，请重新输入页号！", "页号错误！", MessageKind::Warning}, *m_pageEdit,
                        before);
            return;
        }
    m_page = *page;
    m_title = m_titleEdit->text();
    m_period = *period;
    // The base accept closes the dialog, so the members must be stored by then.
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------
// Page properties.

CPagePropDlg::CPagePropDlg(Log& log, QWidget* parent) : QDialog(parent), m_log(log)
{
    setObjectName("CPagePropDlg");
    setWindowTitle(QString::fromUtf8("页属性"));
    m_titleEdit = Edit(this, "edit1071", 220);
    // The field itself enforces this limit, which is why accept has no length check for the title.
    // QLineEdit also cuts text set by Load, so a longer title comes back with 24 characters.
    m_titleEdit->setMaxLength(24);
    m_periodEdit = Edit(this, "edit1070", 60);
    m_sheetEdit = Edit(this, "edit1072", 60);
    m_designUnitEdit = Edit(this, "edit1076", 220);
    m_userUnitEdit = Edit(this, "edit1075", 220);
    m_designerEdit = Edit(this, "edit1073");
    m_checkerEdit = Edit(this, "edit1074");
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("页描述："), m_titleEdit);
    auto* period = new QHBoxLayout;
    period->addWidget(m_periodEdit);
    period->addWidget(new QLabel(QString::fromUtf8("倍基准周期"), this));
    period->addStretch();
    form->addRow(QString::fromUtf8("页运算周期："), period);
    form->addRow(QString::fromUtf8("页号："), m_sheetEdit);
    form->addRow(QString::fromUtf8("设计单位："), m_designUnitEdit);
    form->addRow(QString::fromUtf8("使用单位："), m_userUnitEdit);
    form->addRow(QString::fromUtf8("设计者："), m_designerEdit);
    form->addRow(QString::fromUtf8("审核者："), m_checkerEdit);
    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
}

void CPagePropDlg::Load()
{
    m_titleEdit->setText(m_title);
    m_periodEdit->setText(QString::number(m_period));
    m_sheetEdit->setText(QString::number(m_sheet));
    m_designUnitEdit->setText(m_designUnit);
    m_userUnitEdit->setText(m_userUnit);
    m_designerEdit->setText(m_designer);
    m_checkerEdit->setText(m_checker);
}

// As in the new page dialog, the members change only after every check has passed. The first field
// that fails is reported and ends the attempt.
void CPagePropDlg::accept()
{
    const auto period = ReadInt(m_periodEdit);
    const auto sheet = ReadInt(m_sheetEdit);
    if (!period || !sheet) {
        RefuseField(m_log, Message{kMsgInteger, "", MessageKind::Warning}, period ? *m_sheetEdit : *m_periodEdit);
        return;
    }
    // Limits count QString units, so a common Chinese character counts as one, not as its three
    // UTF-8 bytes. A designer of 20 characters passes and one of 21 is refused.
    const struct {
        QLineEdit* edit;
        int limit;
    } limited[] = {{m_designUnitEdit, 40}, {m_userUnitEdit, 40}, {m_designerEdit, 20}, {m_checkerEdit, 20}};
    for (const auto& f : limited)
        if (f.edit->text().size() > f.limit) {
            char text[96];
            std::snprintf(text, sizeof text, kMsgMaxChars, f.limit);
            RefuseField(m_log, Message{text, "", MessageKind::Warning}, *f.edit);
            return;
        }
    m_title = m_titleEdit->text();
    m_period = *period;
    m_sheet = *sheet;
    m_designUnit = m_designUnitEdit->text();
    m_userUnit = m_userUnitEdit->text();
    m_designer = m_designerEdit->text();
    m_checker = m_checkerEdit->text();
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------
// Page information: the title block's preview.

CPageInfoDlg::CPageInfoDlg(TitleBlockPreview preview, QWidget* parent) : QDialog(parent), m_preview(std::move(preview))
{
    setObjectName("CPageInfoDlg");
    setWindowTitle(QString::fromUtf8("页面信息设置"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    // Keeps the buttons below the drawn title block, which reaches down to 102. The top margin is
    // 0, so the two figures compare directly; a taller block needs more space here and a larger
    // fixed size.
    layout->addSpacing(110);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddDialogButtons(*this, *buttons, true, false);
    layout->addLayout(buttons);
    setFixedSize(410, 154);
}

void CPageInfoDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed after the base handler, which may position the dialog itself. The left edge goes one
    // dialog width from the left, at the top.
    move(width(), 0);
}

// Draws the title block directly on the dialog, above the buttons. The frame is 400 wide and 100
// high, with lines at 42 and 72 dividing it into rows of 40, 30 and 30.
void CPageInfoDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The vertical scale is -1, so the negative y values below lead downwards: -42 is drawn 42
    // units under the top edge.
    PainterContext dc(painter, Mapping{0, 0, 1, -1});
    dc.SetNullBrush();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(0, 0, 0)});
    dc.Rectangle(CRect{2, -2, 402, -102});
    dc.SetPen(LogPen{PS_SOLID, {0, 0}, Rgb(0, 0, 0)});
    dc.Line({2, -42}, {402, -42});
    dc.Line({2, -72}, {402, -72});
    // The vertical lines cover different rows: this one runs through the lower two, those at 102
    // and 152 through the middle row only, and the one at 202 through all three.
    dc.Line({52, -42}, {52, -102});
    dc.Line({102, -42}, {102, -72});
    dc.Line({152, -42}, {152, -72});
    dc.Line({202, -2}, {202, -102});
    dc.Line({252, -72}, {252, -102});
    LogFont font;
    font.height = 15;
    font.weight = 600;
    font.faceName = "宋体";
    dc.SetFont(font);
    // Centres the text between left and right. In the cell from 2 to 52, a text 30 wide starts at
    // 2 + (50 - 30) / 2 = 12. Empty fields are skipped.
    auto text = [&](int left, int top, int right, const std::string& s) {
        if (!s.empty())
            dc.Text(left + (right - left - dc.TextWidth(s)) / 2, top, s);
    };
    const TitleBlockPreview& p = m_preview;
    text(2, -14, 202, p.designUnit);
    text(202, -14, 402, p.userUnit);
    text(2, -49, 52, "设计");
    text(52, -49, 102, p.designer);
    text(102, -49, 152, "审核");
    text(152, -49, 202, p.checker);
    text(202, -49, 402, p.pageTitle);
    text(2, -79, 52, "日期");
    text(52, -79, 202, p.date);
    text(202, -79, 252, "图号");
    text(244, -79, 402, p.sheets);
}

// ---------------------------------------------------------------------------------------------
// Page list.

CPageListDlg::CPageListDlg(QWidget* parent) : ToolWindow(parent)
{
    setObjectName("CPageListDlg");
    setWindowTitle(QString::fromUtf8("页切换"));
    auto* group = new QGroupBox(QString::fromUtf8("请选择目标页"), this);
    m_list = new CHExtListBox(group);
    m_list->setObjectName("list1304");
    m_list->setMinimumSize(200, 260);
    auto* g = new QVBoxLayout(group);
    g->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // This signal also comes when code changes the row, so Fill and SelectCurrent raise m_filling
    // to keep OnSelChange from taking that for a choice of the user.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    // A click on the entry already highlighted shows its page too, when the view shows another.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const std::string text = item->text().toStdString();
        // A click on another row has already passed through OnSelChange by now, which stored that
        // page and title; the comparison then finds them equal and the page is not chosen twice.
        if (EntryPage(text) != m_currentPage || EntryTitle(text) != m_currentTitle)
            OnSelChange();
    });
}

void CPageListDlg::Fill()
{
    // Set before the list is cleared, because clearing and selecting both change the current row.
    m_filling = true;
    m_list->setUpdatesEnabled(false);
    m_list->ResetContent();
    const std::string current = FormatPageEntry(m_currentPage, m_currentTitle);
    for (const auto& e : m_entries)
        if (!e.empty()) {
            // Empty entries get no row, so a row is not an index into m_entries: with the second
            // of three entries empty, the third lands in row 1. Hence the row returned by
            // AddString is used.
            const int row = m_list->AddString(qs(e));
            if (e == current)
                m_list->setCurrentRow(row);
        }
    m_list->setUpdatesEnabled(true);
    m_filling = false;
}

void CPageListDlg::Open(int page, const std::string& title, const std::vector<std::string>& entries)
{
    m_currentPage = page;
    m_currentTitle = title;
    m_entries = entries;
    Fill();
}

void CPageListDlg::Refresh(int page, const std::string& title, const std::vector<std::string>& entries)
{
    Open(page, title, entries);
}

// Puts the new page into the first empty entry and rebuilds the list with it highlighted. Without
// an empty entry, the page is not listed.
void CPageListDlg::Added(int page, const std::string& title)
{
    m_currentPage = page;
    m_currentTitle = title;
    for (auto& e : m_entries)
        if (e.empty()) {
            e = FormatPageEntry(page, title);
            break;
        }
    Fill();
}

// Moves the highlight without rebuilding the list and without emitting pageChosen. The whole entry
// text is compared, so a page whose title has changed is found only after Refresh has brought the
// new entries.
void CPageListDlg::SelectCurrent(int page, const std::string& title)
{
    m_currentPage = page;
    m_currentTitle = title;
    const QString current = qs(FormatPageEntry(page, title));
    m_filling = true;
    int row = -1; // no entry highlighted for a page the list does not hold
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->text() == current)
            row = i;
    m_list->setCurrentRow(row);
    m_filling = false;
}

void CPageListDlg::OnSelChange()
{
    // The current item is null when no row is highlighted, and there is no page to report then.
    if (m_filling || !m_list->currentItem())
        return;
    const std::string text = m_list->currentItem()->text().toStdString();
    // Stored before the signal goes out, so that slots calling back into this window, and the
    // click handler after them, see the new page.
    m_currentPage = EntryPage(text);
    m_currentTitle = EntryTitle(text);
    emit pageChosen(m_currentPage, qs(m_currentTitle));
}

} // namespace dcs::diagram
