// The picture properties and prompt text dialogs.
#include "graphic_editor/ui/picture_set_dlg.h"

#include "graphic_editor/doc/layer_table.h"
#include "graphic_editor/doc/view_texts.h"
#include "graphics/ui/dialog_buttons.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace dcs::graphics {

namespace {

// Edits a picture's background colour, name, level and parent picture, and in a second small
// dialog a prompt text. The owner presets the public members, exec copies them into the controls,
// and accept copies name, level and parent back once the level is valid. Typing a level lists the
// candidates for the parent, and a double click takes one. A colour chosen through the swatch goes
// into the members at once, without waiting for accept.
QLabel* Label(const char* text, QRect at, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(at);
    return label;
}

QLineEdit* Edit(const char* name, QRect at, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(at);
    return edit;
}

// The lowest byte is red and the third is blue: 0x336699 gives red 153, green 102 and blue 51.
QColor QColorOf(Color c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

// Blanks around the number are ignored, so " 7 " gives 7. An empty text, "2.5", "-1" and "11" give
// nothing.
std::optional<int> LevelOfText(const QString& text)
{
    bool ok = false;
    const int level = text.trimmed().toInt(&ok);
    if (!ok || level < 0 || level > kHighestLevel)
        return std::nullopt;
    return level;
}

CPictureSetDlg::CPictureSetDlg(ui::DialogServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    setObjectName("pictureSetDlg");
    setWindowTitle(QString::fromUtf8(kPictureSetTitle));
    setFixedSize(440, 250);
    Label("背景色：", {20, 18, 80, 22}, this);
    m_colours = new CColorComboBox(0, this);
    m_colours->setObjectName("colourList");
    m_colours->setGeometry(104, 18, 120, 24);
    Label("画面名称：", {20, 88, 80, 22}, this);
    m_nameEdit = Edit("pictureName", {104, 88, 140, 22}, this);
    Label("画面层次：", {20, 122, 80, 22}, this);
    m_levelEdit = Edit("level", {104, 122, 60, 22}, this);
    Label("上层图名称：", {20, 156, 84, 22}, this);
    m_parentEdit = Edit("parentName", {104, 156, 140, 22}, this);
    m_upperList = new QListWidget(this);
    m_upperList->setObjectName("upperList");
    m_upperList->setGeometry(264, 18, 156, 160);
    auto* buttons = ui::MakeOkCancel(this);
    buttons->setGeometry(250, 200, 170, 32);
    // textEdited follows the user's typing only, so filling the edit in OnInitDialog does not
    // start a listing.
    connect(m_levelEdit, &QLineEdit::textEdited, this, [this] { OnChangeLevel(); });
    connect(m_upperList, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkUpperList(); });
}

void CPictureSetDlg::OnInitDialog()
{
    // -1 means no selection. An index of 20 in a list of 16 becomes 15, and an empty list leaves
    // -1 as the one possible value.
    m_colours->setCurrentIndex(std::clamp(m_backColorIndex, -1, m_colours->count() - 1));
    m_nameEdit->setText(QString::fromStdString(m_pictureName));
    m_levelEdit->setText(QString::number(m_level));
    m_parentEdit->setText(QString::fromStdString(m_parentName));
    m_upperList->clear();
    // The list starts out empty and disabled even for a preset level above 0; it fills when the
    // level is edited.
    m_upperList->setEnabled(false);
}

int CPictureSetDlg::exec()
{
    // The controls are filled again at each call, so one dialog object can serve several showings.
    OnInitDialog();
    return QDialog::exec();
}

void CPictureSetDlg::OnChangeLevel()
{
    // Cleared before the level is checked, so that candidates of the former level do not remain
    // beside an invalid one.
    m_upperList->clear();
    const std::optional<int> level = LevelOfText(m_levelEdit->text());
    // Level 0 is the top and has no upper picture to choose.
    if (!level || *level == 0) {
        m_upperList->setEnabled(false);
        return;
    }
    m_upperList->setEnabled(true);
    const UpperPictures found = ListUpperPictures(m_folder, *level);
    for (const std::string& name : found.names)
        m_upperList->addItem(QString::fromStdString(name));
    // The names found are listed even when there is a message. The refuse service may be unset,
    // and then the message is dropped.
    if (!found.message.empty())
        if (m_services.refuse)
            m_services.refuse(this, found.message);
}

void CPictureSetDlg::OnDblclkUpperList()
{
    if (QListWidgetItem* item = m_upperList->currentItem())
        m_parentEdit->setText(item->text());
}

void CPictureSetDlg::accept()
{
    // Checked before any member is written: a refused level leaves the members as they were and
    // the dialog open, with the focus on the level.
    const std::optional<int> level = LevelOfText(m_levelEdit->text());
    if (!level) {
        if (m_services.refuse)
            m_services.refuse(this, kLevelRangeMessage);
        m_levelEdit->setFocus();
        return;
    }
    m_level = *level;
    m_pictureName = m_nameEdit->text().toStdString();
    m_parentName = m_parentEdit->text().toStdString();
    QDialog::accept();
}

void CPictureSetDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_swatch.contains(event->position().toPoint()) &&
        m_services.chooseColour) {
        if (const auto c = m_services.chooseColour(m_backColor, this)) {
            m_backColor = *c;
            // The picture's colour index follows the colour list's entry of that colour, if any.
            const auto at = std::find(m_colours->m_colors.begin(), m_colours->m_colors.end(), *c);
            // The third entry of the list gives index 2; a colour that is not in the list gives 0.
            m_backColorIndex = at == m_colours->m_colors.end() ? 0 : static_cast<int>(at - m_colours->m_colors.begin());
            update(m_swatch);
        }
    }
    QDialog::mousePressEvent(event);
}

void CPictureSetDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(QColorOf(m_backColor));
    p.drawRect(m_swatch);
}

CTooltipDlg::CTooltipDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("tooltipDlg");
    setWindowTitle(QString::fromUtf8(kTooltipTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(kTooltipLabel), this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("prompt");
    m_edit->setMinimumWidth(280);
    layout->addWidget(m_edit);
    layout->addWidget(ui::MakeOkCancel(this));
}

void CTooltipDlg::accept()
{
    // The text is taken over here alone, so a cancelled dialog leaves m_text unchanged. An empty
    // prompt is accepted.
    m_text = m_edit->text().toStdString();
    QDialog::accept();
}

} // namespace dcs::graphics
