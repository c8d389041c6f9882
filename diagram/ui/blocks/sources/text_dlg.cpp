// The text object's dialog and its font chooser.
#include "diagram/ui/blocks/sources/text_dlg.h"

#include "diagram/ui/dialog_buttons.h"
#include "platform/draw/qt/painter_context.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <utility>

namespace dcs::diagram {

namespace {

// The sixteen basic colours of the font chooser, as stored (red in the low byte).
constexpr std::array<std::pair<Color, const char*>, 16> kBasicColours = {{
    {0x000000, "黑色"}, {0x000080, "褐红"}, {0x008000, "绿色"}, {0x008080, "橄榄色"},
    {0x800000, "深蓝"}, {0x800080, "紫色"}, {0x808000, "深青"}, {0x808080, "灰色"},
    {0xC0C0C0, "银色"}, {0x0000FF, "红色"}, {0x00FF00, "酸橙色"}, {0x00FFFF, "黄色"},
    {0xFF0000, "蓝色"}, {0xFF00FF, "紫红"}, {0xFFFF00, "水绿色"}, {0xFFFFFF, "白色"},
}};

// The 16 by 12 pixel icon shown beside a colour's name. ToQColor reads the stored order, so
// 0x0000FF comes out as red.
QIcon swatch(Color c)
{
    QPixmap p(16, 12);
    p.fill(ToQColor(c));
    return QIcon(p);
}

// The font of a record as the screen shows it.
QFont screenFont(const FontRecord& record)
{
    // A painter needs a device, and one pixel is enough because nothing is drawn: the context is
    // used just to turn the decoded record into a QFont. The image is declared first so that it
    // outlives the painter.
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterContext dc(painter);
    dc.SetFont(DecodeFontRecord(record));
    return dc.CurrentFont();
}

} // namespace

// What the chooser keeps between its constructor and its getters. The two widgets belong to the
// dialog through their Qt parents; the Parts object itself is freed by the handler of the dialog's
// destroyed signal.
class CTextFontDlg::Parts {
public:
    FontRecord original;
    QFont originalFont;
    QFontDialog* fonts = nullptr;
    QComboBox* colours = nullptr;
};

CTextFontDlg::CTextFontDlg(const FontRecord& font, Color colour, QWidget* parent)
    : QDialog(parent), m_parts(new Parts)
{
    setObjectName("CTextFontDlg");
    setWindowTitle(QString::fromUtf8("字体"));
    m_parts->original = font;
    auto* layout = new QVBoxLayout(this);
    m_parts->fonts = new QFontDialog(screenFont(font), this);
    // Without buttons of its own and as a plain widget, the QFontDialog can sit in this layout,
    // and the one pair of buttons below ends the font and the colour choice together. A native
    // dialog would be a separate window and could not be embedded.
    m_parts->fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_parts->fonts->setWindowFlags(Qt::Widget);
    // The font as the chooser shows it (its sizes are whole points): what "not changed" means.
    m_parts->originalFont = m_parts->fonts->currentFont();
    layout->addWidget(m_parts->fonts);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("颜色：")));
    m_parts->colours = new QComboBox(this);
    m_parts->colours->setObjectName("colourList");
    for (const auto& [value, name] : kBasicColours)
        m_parts->colours->addItem(swatch(value), QString::fromUtf8(name), QVariant::fromValue(value));
    // The search goes by the stored value, not by the name: 0x0000FF gives index 9, and a colour
    // outside the table gives -1.
    int index = m_parts->colours->findData(QVariant::fromValue(colour));
    if (index < 0) {
        // The colour joins the list as a seventeenth entry, at index 16, so that accepting without
        // touching the list gives the same colour back instead of the nearest basic one.
        m_parts->colours->addItem(swatch(colour), QString::fromUtf8("自定义"), QVariant::fromValue(colour));
        index = m_parts->colours->count() - 1;
    }
    m_parts->colours->setCurrentIndex(index);
    row->addWidget(m_parts->colours);
    row->addStretch();
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The signal is sent from QObject's destructor, when the CTextFontDlg part of the object is
    // already gone, so the lambda holds its own copy of the pointer and does not reach the member
    // through `this`.
    connect(this, &QObject::destroyed, [parts = m_parts] { delete parts; });
}

FontRecord CTextFontDlg::Font() const
{
    const QFont chosen = m_parts->fonts->currentFont();
    // The comparison is with the font the chooser first showed, not with the record's own.
    // Otherwise the rounding to whole points would count as a change, and a plain "确定" would
    // rewrite the record's height.
    if (chosen == m_parts->originalFont)
        return m_parts->original;
    // Starting from the decoded original keeps the LogFont fields that are not set below.
    LogFont lf = DecodeFontRecord(m_parts->original);
    // The character height in screen pixels (a negative height asks for it without the leading).
    const double em = chosen.pointSizeF() > 0 ? chosen.pointSizeF() * 96.0 / 72.0 : chosen.pixelSize();
    // 12 points give 16 pixels and a height of -16; 10 points give 13.33, rounded to -13. A font
    // set in pixels reports a point size of -1, so its pixel size is used as it stands.
    lf.height = -static_cast<int>(std::lround(em));
    // A width of 0 lets the character width follow the new height; the old width belonged to the
    // old height.
    lf.width = 0;
    lf.weight = chosen.weight();
    lf.italic = chosen.italic() ? 1 : 0;
    lf.underline = chosen.underline() ? 1 : 0;
    lf.strikeOut = chosen.strikeOut() ? 1 : 0;
    // A change of size or style alone keeps the record's face name, even when the chooser shows
    // another family in its place.
    if (chosen.family() != m_parts->originalFont.family())
        lf.faceName = chosen.family().toStdString();
    return EncodeFontRecord(lf);
}

Color CTextFontDlg::Colour() const { return m_parts->colours->currentData().value<Color>(); }

// The dialog works on copies of the text, font and colour, so cancelling leaves the object as it
// was, even after a font was chosen.
CTextDlg::CTextDlg(const CText& text, QWidget* parent)
    : QDialog(parent), m_text(text.m_text), m_font(text.m_font), m_colour(text.m_colour)
{
    setObjectName("CTextDlg");
    setWindowTitle(QString::fromUtf8("文本功能块"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QString::fromUtf8("文本：")));
    m_edit = new QLineEdit(QString::fromStdString(m_text), frame);
    m_edit->setObjectName("edit1177");
    m_edit->setMinimumWidth(160);
    row->addWidget(m_edit);
    auto* font = new QPushButton(QString::fromUtf8("字体..."), frame);
    font->setObjectName("button1176");
    // A push button in a QDialog is auto-default, so Enter typed in the edit could otherwise open
    // the font chooser instead of ending the dialog.
    font->setAutoDefault(false);
    connect(font, &QPushButton::clicked, this, &CTextDlg::ChooseFont);
    row->addWidget(font);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    AddDialogButtons(*this, *buttons);
}

void CTextDlg::accept()
{
    // The edit is read here, before the base class ends exec(), so that EditTextObject finds the
    // typed text in m_text.
    m_text = m_edit->text().toStdString();
    QDialog::accept();
}

void CTextDlg::ChooseFont()
{
    // The chooser opens on the dialog's present values, so a second opening goes on from the first
    // choice.
    CTextFontDlg chooser(m_font, m_colour, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    m_font = chooser.Font();
    m_colour = chooser.Colour();
}

bool EditTextObject(CText& text, IDiagramView* view, QWidget* parent)
{
    CTextDlg dialog(text, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Measured on a plain screen surface, one logical unit to the pixel.
    QImage screen(1, 1, QImage::Format_RGB32);
    QPainter painter(&screen);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    text.TakeDialogValues(dialog.m_text, dialog.m_font, dialog.m_colour, dc, view);
    return true;
}

} // namespace dcs::diagram
