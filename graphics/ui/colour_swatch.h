// A colour shown as a swatch button of the property pages: a click opens the colour dialog and
// takes the chosen colour.
#pragma once

#include "graphics/ui/dialog_services.h"

#include <QPushButton>

#include <functional>

namespace dcs::graphics::ui {

class ColourSwatch : public QPushButton {
public:
    ColourSwatch(const QString& name, const DialogServices& services, QWidget* parent = nullptr);

    void setColour(Color colour);
    Color colour() const { return m_colour; }
    // Called after the user chose a colour.
    std::function<void()> onChanged;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DialogServices m_services;
    Color m_colour = 0;
};

} // namespace dcs::graphics::ui
