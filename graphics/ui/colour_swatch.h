// A colour shown as a swatch button of the property pages, or as a plain rectangle at fixed page
// pixels: a click opens the colour dialog and takes the chosen colour.
#pragma once

#include "graphics/ui/dialog_services.h"

#include <QPushButton>

#include <functional>

namespace dcs::graphics::ui {

class ColourSwatch : public QPushButton {
public:
    ColourSwatch(const QString& name, const DialogServices& services, QWidget* parent = nullptr);

    void setColour(Color colour);
    // Makes the swatch a plain rectangle of its colour with a black edge at these page pixels.
    void placeAt(int left, int top, int right, int bottom);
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
