// The "修改字体..." button of the display objects' dialogs with the chosen font's name and height
// beside it: the font dialog starts from the preset font; a choice is kept with the mark that a
// font was picked in this opening.
#pragma once

#include "graphics/ui/dialog_services.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dcs::graphics::ui {

class FontPicker : public QHBoxLayout {
public:
    // The button is "chooseFont", the label "fontName"; the button is off without a font dialog.
    FontPicker(const LogFont& font, const std::string& faceName, int picked, const DialogServices& services,
               QWidget* parent);

    const LogFont& font() const { return m_font; }
    const std::string& faceName() const { return m_faceName; }
    int picked() const { return m_picked; }

private:
    void choose(QWidget* parent);
    void show();

    DialogServices m_services;
    LogFont m_font;
    std::string m_faceName;
    int m_picked;
    QLabel* m_name;
};

} // namespace dcs::graphics::ui
