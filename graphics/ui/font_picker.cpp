// The font button with the font's name.
#include "graphics/ui/font_picker.h"

#include <QPushButton>

namespace dcs::graphics::ui {

FontPicker::FontPicker(const LogFont& font, const std::string& faceName, int picked, const DialogServices& services,
                       QWidget* parent)
    : m_services(services), m_font(font), m_faceName(faceName), m_picked(picked)
{
    auto* button = new QPushButton("修改字体...", parent);
    button->setObjectName("chooseFont");
    // choose() calls this function without testing it, so the button has to stay off when it is
    // empty.
    button->setEnabled(static_cast<bool>(m_services.chooseFont));
    // The connection ends with `parent`, not with the picker, so the picker must live as long as
    // its button.
    QObject::connect(button, &QPushButton::clicked, parent, [this, parent] { choose(parent); });
    m_name = new QLabel(parent);
    m_name->setObjectName("fontName");
    addWidget(button);
    addWidget(m_name, 1);
    show();
}

void FontPicker::choose(QWidget* parent)
{
    const auto chosen = m_services.chooseFont(m_font, parent);
    // An empty result keeps the font, the face name and the mark as they were.
    if (!chosen)
        return;
    m_font = *chosen;
    m_faceName = chosen->faceName;
    m_picked = 1;
    show();
}

void FontPicker::show()
{
    // The height can be negative; the label shows it without the sign, so -16 reads as 16.
    const int height = m_font.height < 0 ? -m_font.height : m_font.height;
    const std::string face = m_faceName.empty() ? m_font.faceName : m_faceName;
    m_name->setText(QString("%1 %2").arg(QString::fromStdString(face)).arg(height));
}

} // namespace dcs::graphics::ui
