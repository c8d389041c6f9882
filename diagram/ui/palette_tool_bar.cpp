// A block palette.
#include "diagram/ui/palette_tool_bar.h"

#include "diagram/ui/command_icons.h"
#include "diagram/ui/core/insertion_commands.h"

#include <QToolButton>

namespace dcs::diagram {

namespace {
// Builds a palette from its specification: each entry becomes a checkable action that joins the
// shared radio group, gets a fixed-size button and is filed under its command identifier for
// buttonAction. Choosing one only emits commandChosen, so carrying out the command is left to the
// receiver.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
} // namespace

// The specification is kept by reference, so it must outlive the tool bar.
CPaletteToolBar::CPaletteToolBar(const PaletteSpec& def, QActionGroup& radio, QWidget* parent)
    : QToolBar(text(def.windowText), parent), m_spec(def)
{
    setObjectName("palette" + text(def.windowText));
    setIconSize(QSize(18, 18));
    setAllowedAreas(Qt::AllToolBarAreas);
    setMovable(true);
    setFloatable(true);
    for (const PaletteButton& b : def.buttons) {
        QAction* a = addAction(PaletteButtonIcon(b.glyph), text(b.toolTip));
        a->setObjectName(QString("command%1").arg(b.id));
        a->setData(b.id);
        a->setToolTip(text(b.toolTip));
        // The command's prompt goes to the status bar while the button is highlighted.
        a->setStatusTip(text(PromptOf(b.id)));
        a->setCheckable(true);
        radio.addAction(a);
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(a)))
            button->setFixedSize(26, 24);
        // Qt emits triggered when the user activates the action but not on setChecked, so code can
        // change the pressed state without choosing the command again.
        connect(a, &QAction::triggered, this, [this, id = b.id] { emit commandChosen(id); });
        m_buttons[b.id] = a;
    }
}

QAction* CPaletteToolBar::buttonAction(int id) const
{
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

} // namespace dcs::diagram
