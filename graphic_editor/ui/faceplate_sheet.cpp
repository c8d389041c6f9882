// The faceplate sheet and its pages.
#include "graphic_editor/ui/faceplate_sheet.h"

#include "graphic_editor/doc/faceplate_generator.h"
#include "graphic_editor/doc/faceplate_layouts.h"
#include "graphic_editor/doc/graphic_globals.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphics/ui/database_browse_dlg.h"
#include "graphics/ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::graphics {

namespace {

// Lets the user pick a faceplate kind, edit its button texts and generate the faceplate into the
// active view. The first tab holds the chooser and owns one page per kind; the page that matches
// the choice is attached as the second tab. Texts live twice, in the edits and in page members,
// and DoDataExchange copies between them. Generation reads the members, so the edits must be saved
// first, as accept() does.
const FaceplateKind& KindOf(const char* pageClass)
{
    for (const FaceplateKind& k : FaceplateKinds())
        if (std::string_view(k.pageClass) == pageClass)
            return k;
    // An unknown class name yields the first kind instead of an error, so the names passed by the
    // page constructors must match the table exactly. The table must not be empty.
    return FaceplateKinds().front();
}

QLineEdit* AddRow(QGridLayout* grid, int row, const QString& label, int id)
{
    // The label and edit have no parent of their own; the grid gives them one, so it must already
    // be installed on a widget.
    grid->addWidget(new QLabel(label), row, 0);
    auto* edit = new QLineEdit;
    edit->setObjectName(QString("edit%1").arg(id));
    grid->addWidget(edit, row, 1);
    return edit;
}

// Ids of the button text edits: 1469 upward on every page but the damper's.
std::vector<int> PlainIds(int count)
{
    // A count of 3 gives 1469, 1470 and 1471.
    std::vector<int> ids;
    for (int k = 0; k < count; ++k)
        ids.push_back(1469 + k);
    return ids;
}

// On the damper page 1469 to 1471 name the link edits, so its button texts need ids of their own.
constexpr int kDamperButtonIds[] = {1479, 1480, 1484, 1485};
constexpr int kDamperLinkIds[] = {1469, 1470, 1471};
constexpr int kDamperBrowseIds[] = {1481, 1482, 1483};

} // namespace

// The texts are sized to the edit ids, so texts and edits share one index. A link count above zero
// only creates an empty box, which the derived page fills.
CAdjusterPage::CAdjusterPage(const FaceplateKind& kind, const std::vector<int>& editIds, int linkCount)
    : m_kind(kind), m_buttonTexts(editIds.size())
{
    setObjectName(kind.pageClass);
    auto* layout = new QVBoxLayout(this);
    if (linkCount > 0) {
        auto* links = new QGroupBox("数据点", this);
        links->setObjectName("links");
        layout->addWidget(links);
    }
    auto* group = new QGroupBox("按钮", this);
    group->setObjectName("buttons");
    auto* grid = new QGridLayout(group);
    for (std::size_t k = 0; k < editIds.size(); ++k)
        m_buttonEdits.push_back(AddRow(grid, static_cast<int>(k), QString("按钮文%1：").arg(k + 1), editIds[k]));
    layout->addWidget(group);
    layout->addStretch(1);
}

// True copies the edits into the members, false writes the members back and overwrites whatever
// was typed.
void CAdjusterPage::DoDataExchange(bool save)
{
    for (std::size_t k = 0; k < m_buttonEdits.size(); ++k) {
        if (save)
            m_buttonTexts[k] = m_buttonEdits[k]->text().toStdString();
        else
            m_buttonEdits[k]->setText(QString::fromStdString(m_buttonTexts[k]));
    }
}

CAdjuster2::CAdjuster2()
    : CAdjusterPage(KindOf("CAdjuster2"), std::vector<int>(std::begin(kDamperButtonIds), std::end(kDamperButtonIds)), 3)
{
    // Found by the name the base constructor gave it. The box exists only because a link count of
    // 3 was passed.
    auto* links = findChild<QGroupBox*>("links");
    auto* grid = new QGridLayout(links);
    for (int k = 0; k < 3; ++k) {
        QLineEdit* edit = AddRow(grid, k, QString("连接%1：").arg(k + 1), kDamperLinkIds[k]);
        edit->setEnabled(false); // filled by the browse buttons only
        m_linkEdits[static_cast<std::size_t>(k)] = edit;
        auto* browse = new QPushButton("？");
        browse->setObjectName(QString("browse%1").arg(kDamperBrowseIds[k]));
        browse->setFixedWidth(28);
        grid->addWidget(browse, k, 2);
        // k is captured by value, so each button keeps its own row; the handler counts links from
        // 1.
        connect(browse, &QPushButton::clicked, this, [this, k] { OnBrowseLink(k + 1); });
    }
    for (BrowseState& b : m_browse)
        b.station = 1;
}

void CAdjuster2::DoDataExchange(bool save)
{
    CAdjusterPage::DoDataExchange(save);
    // Links are copied only towards the edits. The edits are disabled, so they never hold anything
    // newer than the members.
    if (!save)
        for (std::size_t k = 0; k < m_links.size(); ++k)
            m_linkEdits[k]->setText(QString::fromStdString(m_links[k]));
}

void CAdjuster2::OnBrowseLink(int n)
{
    const std::size_t k = static_cast<std::size_t>(n - 1);
    // Each link has its own state, so its browser reopens at the previous choice. at() throws for
    // a number outside the links; 0 wraps to a huge index and is caught as well.
    BrowseState& state = m_browse.at(k);
    // Set before every run, so the browser opens on analog points whatever filter was left in the
    // state.
    state.kindFilter = kind_filter::Analog;
    ui::CDatabaseBrowseDlg dlg(state, g_pointDatabase, g_stationNumbers, this);
    if (dlg.exec() == QDialog::Rejected)
        return;
    // Typed button texts are saved first, because the reload two lines down rewrites those edits
    // as well as the links.
    DoDataExchange(true);
    m_links[k] = state.tag;
    DoDataExchange(false);
}

CAdjuster3::CAdjuster3() : CAdjusterPage(KindOf("CAdjuster3"), PlainIds(3), 0) {}
CAdjuster4::CAdjuster4() : CAdjusterPage(KindOf("CAdjuster4"), PlainIds(3), 0) {}
CAdjuster5::CAdjuster5() : CAdjusterPage(KindOf("CAdjuster5"), PlainIds(5), 0) {}
CAdjuster66::CAdjuster66() : CAdjusterPage(KindOf("CAdjuster66"), PlainIds(5), 0) {}
CAdjuster7::CAdjuster7() : CAdjusterPage(KindOf("CAdjuster7"), PlainIds(2), 0) {}
CAdjuster8::CAdjuster8() : CAdjusterPage(KindOf("CAdjuster8"), PlainIds(2), 0) {}

// The sheet is still under construction when it passes itself in, so its reference is only stored
// here and first used when a kind is chosen.
CAdjuster1::CAdjuster1(CGraphicApp& app, COperSet1& sheet) : m_app(app), m_sheet(sheet)
{
    setObjectName("CAdjuster1");
    // The pages get no Qt parent; m_pages owns them, whether or not they are shown as a tab.
    m_pages.push_back(std::make_unique<CAdjuster2>());
    m_pages.push_back(std::make_unique<CAdjuster3>());
    m_pages.push_back(std::make_unique<CAdjuster4>());
    m_pages.push_back(std::make_unique<CAdjuster5>());
    m_pages.push_back(std::make_unique<CAdjuster66>());
    m_pages.push_back(std::make_unique<CAdjuster7>());
    m_pages.push_back(std::make_unique<CAdjuster8>());
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("请选择手操器类型", this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel("手操器类型："));
    m_kind = new QComboBox;
    m_kind->setObjectName("kind");
    m_kind->setEditable(true);
    // Text typed into the box does not become a new entry.
    m_kind->setInsertPolicy(QComboBox::NoInsert);
    m_kind->setMinimumWidth(160);
    for (const FaceplateKind& k : FaceplateKinds())
        m_kind->addItem(QString::fromUtf8(k.name));
    m_kind->setCurrentIndex(-1);
    row->addWidget(m_kind, 1);
    layout->addWidget(group);
    layout->addStretch(1);
    // activated fires for the user's choices only, so the reset to -1 in COperSet1::exec() does
    // not swap pages.
    connect(m_kind, &QComboBox::activated, this, [this] { OnSelchangeKind(); });
}

CAdjuster1::~CAdjuster1() = default;

std::string CAdjuster1::SelectedKind() const
{
    // Goes by the selected entry, not by the text in the edit field; with no selection the result
    // is empty.
    const int k = m_kind->currentIndex();
    return k < 0 ? std::string() : m_kind->itemText(k).toStdString();
}

void CAdjuster1::OnSelchangeKind()
{
    ShowKindPage();
    update();
}

void CAdjuster1::ShowKindPage()
{
    QTabWidget* tabs = m_sheet.Tabs();
    // Index 0 is the chooser and stays. Each removal shifts the rest down, so index 1 is taken
    // until one tab is left.
    while (tabs->count() > 1) {
        QWidget* page = tabs->widget(1);
        // Saving before the page is detached keeps its texts for when the same kind is chosen
        // again.
        if (auto* kindPage = dynamic_cast<CAdjusterPage*>(page))
            kindPage->DoDataExchange(true);
        tabs->removeTab(1);
        page->setParent(nullptr); // the page stays this page's own
    }
    const std::string kind = SelectedKind();
    // If no page has the chosen name, the chooser remains the only tab.
    for (const auto& page : m_pages)
        if (kind == page->Kind().name) {
            page->DoDataExchange(false);
            tabs->addTab(page.get(), QString::fromUtf8(page->Kind().name));
            return;
        }
}

void CAdjuster1::OnApply()
{
    const std::string kind = SelectedKind();
    CGraphicView* view = m_app.ActiveView();
    // Without a chosen kind or an active picture nothing is generated and no message appears;
    // accept() still closes the sheet.
    if (kind.empty() || !view)
        return;
    // Taken from the page's saved texts, not from its edits. The list stays empty if no page
    // matches.
    std::vector<std::string> texts;
    for (const auto& page : m_pages)
        if (kind == page->Kind().name)
            texts = page->m_buttonTexts;
    const FaceplateResult result = GenerateFaceplate(*view, kind, texts, g_workingFolder);
    if (result.message)
        m_app.log().Show(Message{result.message, "", MessageKind::Warning});
}

COperSet1::COperSet1(CGraphicApp& app, QWidget* parent) : QDialog(parent)
{
    setObjectName("COperSet1");
    setWindowTitle("设置");
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tabs");
    layout->addWidget(m_tabs);
    m_page0 = new CAdjuster1(app, *this);
    m_tabs->addTab(m_page0, "手操器类型");
    QDialogButtonBox* buttons = ui::MakeOkCancel(this);
    QPushButton* apply = buttons->addButton("应用(&A)", QDialogButtonBox::ApplyRole);
    apply->setObjectName("apply");
    apply->setEnabled(false); // no page marks itself modified
    layout->addWidget(buttons);
    resize(360, 330);
}

COperSet1::~COperSet1()
{
    // The kind pages belong to the first page, not to the tabs.
    while (m_tabs->count() > 1) {
        QWidget* page = m_tabs->widget(1);
        m_tabs->removeTab(1);
        // Left as a child of the tabs, a page could be deleted by Qt and then again by the first
        // page's unique_ptr.
        page->setParent(nullptr);
    }
}

int COperSet1::exec()
{
    // The chooser is made afresh with each showing: no kind is selected.
    m_page0->KindCombo()->setCurrentIndex(-1);
    m_tabs->setCurrentIndex(0);
    // The kind page of the last showing may still be attached. Reloading it drops text that was
    // typed before a cancel.
    for (int k = 1; k < m_tabs->count(); ++k)
        if (auto* page = dynamic_cast<CAdjusterPage*>(m_tabs->widget(k)))
            page->DoDataExchange(false);
    return QDialog::exec();
}

void COperSet1::accept()
{
    // The order matters: save the edits, generate from the saved texts, then close.
    for (int k = 1; k < m_tabs->count(); ++k)
        if (auto* page = dynamic_cast<CAdjusterPage*>(m_tabs->widget(k)))
            page->DoDataExchange(true);
    m_page0->OnApply();
    QDialog::accept();
}

} // namespace dcs::graphics
