// Dialog 140 "动画连接" (CAnimationLinkDlg) of the polyline and the outline shapes: the link kind
// (analog or digital) and its parts, each with its own check and point: analog colours by five
// ranges, digital colours, hide, blink and the move part "移动：" (largest and smallest value,
// largest move 0 to 500, direction). With an analog link the digital colour part is off, with a
// digital link the analog colour and move parts. OK stores the data; Cancel leaves it.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/point_fields.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>

#include <array>

namespace dcs::graphics::ui {

class CAnimationLinkDlg : public QDialog {
public:
    CAnimationLinkDlg(AnimationLinkData& data, const DialogServices& services, QWidget* parent = nullptr);
    void accept() override;

private:
    // Shows the parts of the chosen kind: analog conditions or digital states.
    void showKind(int kind);
    QGroupBox* group(const QString& name, const QString& title, bool checked);

    AnimationLinkData& m_data;
    DialogServices m_services;
    ChoiceRow* m_kind;
    QGroupBox* m_analogColour;
    PointField* m_analogColourPoint;
    std::array<QLineEdit*, 5> m_values{};
    std::array<ColourSwatch*, 5> m_colours{};
    QGroupBox* m_digitalColour;
    PointField* m_digitalColourPoint;
    ColourSwatch* m_colour0;
    ColourSwatch* m_colour1;
    QGroupBox* m_hide;
    PointField* m_hidePoint;
    QWidget* m_hideAnalog;
    QLineEdit* m_hideValue;
    ChoiceRow* m_hideCondition;
    ChoiceRow* m_hideState;
    QGroupBox* m_blink;
    PointField* m_blinkPoint;
    QWidget* m_blinkAnalog;
    QLineEdit* m_blinkValue;
    ChoiceRow* m_blinkCondition;
    ChoiceRow* m_blinkState;
    QGroupBox* m_move;
    PointField* m_movePoint;
    QLineEdit* m_moveHigh;
    QLineEdit* m_moveLow;
    QLineEdit* m_moveDistance;
    ChoiceRow* m_moveDirection;
};

} // namespace dcs::graphics::ui
