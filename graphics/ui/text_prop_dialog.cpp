// Dialog 193 "文字属性：".
#include "graphics/ui/text_prop_dialog.h"

#include "graphics/ui/dialog_buttons.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Edits a text object's properties on working copies and writes them to the caller's data only in
// accept(). The constructor fills the widgets from that data and copies the font, its face name
// and the chosen mark into members, which chooseFont() replaces and showFont() displays. Since the
// data is held by reference, it must outlive the dialog.
CTextPropDlg::CTextPropDlg(TextDialogData& data, const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services), m_font(data.font), m_faceName(data.faceName),
      m_fontChosen(data.fontChosen)
{
    setWindowTitle("文字属性：");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_editText = new QCheckBox("编辑文字", this);
    m_editText->setObjectName("editText");
    m_text = new QLineEdit(QString::fromStdString(data.text), this);
    m_text->setObjectName("text");
    m_text->setMinimumWidth(260);
    // Every opening starts with the text locked.
    m_editText->setChecked(false);
    // Needed besides clearing the box: a new check box is already clear, so setChecked(false)
    // emits no toggled signal, and the connection below would not lock the edit.
    m_text->setEnabled(false);
    connect(m_editText, &QCheckBox::toggled, m_text, &QLineEdit::setEnabled);
    grid->addWidget(m_editText, 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 2);
    m_transparent = new QCheckBox("字体透明", this);
    m_transparent->setObjectName("transparent");
    m_transparent->setChecked(data.transparent);
    m_alwaysInFront = new QCheckBox("总在最前面", this);
    m_alwaysInFront->setObjectName("alwaysInFront");
    m_alwaysInFront->setChecked(data.alwaysInFront);
    grid->addWidget(m_transparent, 1, 0);
    grid->addWidget(m_alwaysInFront, 1, 1);
    m_direction = new ChoiceRow("direction", {"横排文字", "竖排文字"}, Qt::Horizontal, this);
    m_direction->setValue(data.direction);
    grid->addWidget(m_direction, 2, 0, 1, 2);
    auto* font = new QPushButton("修改字体...", this);
    font->setObjectName("chooseFont");
    // Without a font service the button is disabled; this is what lets chooseFont() call the
    // service without testing it.
    font->setEnabled(static_cast<bool>(m_services.chooseFont));
    connect(font, &QPushButton::clicked, this, [this] { chooseFont(); });
    m_fontName = new QLabel(this);
    m_fontName->setObjectName("fontName");
    grid->addWidget(font, 3, 0);
    grid->addWidget(m_fontName, 3, 1, 1, 2);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancel(this));
    showFont();
}

void CTextPropDlg::chooseFont()
{
    const auto chosen = m_services.chooseFont(m_font, this);
    // A dismissed font dialog changes nothing, not even the mark.
    if (!chosen)
        return;
    m_font = *chosen;
    m_faceName = chosen->faceName;
    m_fontChosen = true;
    showFont();
}

void CTextPropDlg::showFont()
{
    // Until a font is chosen the label shows this fixed text, whatever font the data holds.
    if (!m_fontChosen) {
        m_fontName->setText("Arial 20");
        return;
    }
    // A height may be negative; only its size is shown, so -24 reads as 24.
    const int height = m_font.height < 0 ? -m_font.height : m_font.height;
    m_fontName->setText(QString("%1 %2").arg(QString::fromStdString(m_faceName)).arg(height));
}

void CTextPropDlg::accept()
{
    // Starting from a copy keeps the fields that have no widget here.
    TextDialogData d = m_data;
    d.editText = m_editText->isChecked();
    d.text = m_text->text().toStdString();
    d.transparent = m_transparent->isChecked();
    d.alwaysInFront = m_alwaysInFront->isChecked();
    // With no direction selected the value is negative and the stored direction stays.
    if (m_direction->value() >= 0)
        d.direction = m_direction->value();
    d.font = m_font;
    d.faceName = m_faceName;
    d.fontChosen = m_fontChosen;
    m_data = d;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
