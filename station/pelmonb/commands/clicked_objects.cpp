// The clicked objects of PelmonB's command road.
#include "station/pelmonb/commands/clicked_objects.h"

#include <algorithm>

namespace dcs::station::pelmonb {

namespace {

// Copies a clicked button or hot spot into the one record the command road works on. Common fills
// what both kinds share; the button overload then adds caption, confirmation, prompt and password,
// which a hot spot leaves at their defaults.
commands::ClickedObject Common(const graphics::ClickableObject& object, const CRect& device,
                               commands::ClickedKind kind)
{
    commands::ClickedObject o;
    o.kind = kind;
    o.source = &object;
    o.actionKind = object.actionKind;
    o.index = object.index;
    // Puts the edges in order: left 60 and right 10 become 10 and 60.
    o.rect = {std::min(device.left, device.right), std::min(device.top, device.bottom),
              std::max(device.left, device.right), std::max(device.top, device.bottom)};
    o.command = object.command;
    o.keypad = object.keypad;
    return o;
}

} // namespace

commands::ClickedObject ClickedFrom(const CQVButton& button)
{
    commands::ClickedObject o = Common(button, button.deviceRect, commands::ClickedKind::Button);
    o.caption = button.text;
    o.confirm = button.confirm;
    o.prompt = button.prompt;
    o.password = button.password;
    return o;
}

commands::ClickedObject ClickedFrom(const CHot& hot)
{
    return Common(hot, hot.deviceRect, commands::ClickedKind::HotSpot);
}

} // namespace dcs::station::pelmonb
