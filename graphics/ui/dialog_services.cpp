// The standard services of the dialogs: Qt's colour and font dialogs and warning boxes.
#include "graphics/ui/dialog_services.h"

#include "platform/draw/qt/font_map.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/log/box/message_box_log.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace dcs::graphics::ui {

// Supplies the standard colour, font and refusal callbacks together with the font conversions they
// need. FontOfDescription prepares the font shown in the font dialog, and DescriptionOfFont turns
// the chosen font back into a LogFont. The browse callbacks stay empty here; a caller adds them
// separately.
QFont FontOfDescription(const LogFont& f)
{
    // A leading '@' is dropped before the family is looked up, so "@宋体" is searched as "宋体".
    const std::string face = !f.faceName.empty() && f.faceName.front() == '@' ? f.faceName.substr(1) : f.faceName;
    const QString family = installedFamily(face);
    QFont font(family);
    const double height = f.height == 0 ? 16.0 : static_cast<double>(f.height);
    // A positive height is a cell height and is scaled to the em height; a negative one is the em
    // height itself, so -16 gives 16 pixels. Zero was replaced by a cell height of 16 above.
    const double em = height > 0 ? height * emPerCellHeight(family) : -height;
    // QFont needs a pixel size above zero, so tiny results are raised to 1.
    font.setPixelSize(std::clamp(static_cast<int>(std::lround(em)), 1, 500));
    // A weight of 0 or less means unspecified and becomes the normal 400.
    font.setWeight(static_cast<QFont::Weight>(f.weight <= 0 ? 400 : std::min(f.weight, 1000)));
    font.setItalic(f.italic != 0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeOut != 0);
    return font;
}

LogFont DescriptionOfFont(const QFont& font)
{
    LogFont f;
    const QFontInfo info(font);
    // QFontInfo gives pixels even when the font was set in points, where QFont::pixelSize would
    // return -1. The minus sign makes FontOfDescription read the value back as an em height.
    f.height = -std::max(1, info.pixelSize());
    f.weight = static_cast<int>(font.weight());
    f.italic = font.italic() ? 1 : 0;
    f.underline = font.underline() ? 1 : 0;
    f.strikeOut = font.strikeOut() ? 1 : 0;
    f.charSet = 1;
    f.pitchAndFamily = 0x20;
    f.faceName = font.family().toStdString();
    return f;
}

DialogServices StandardServices()
{
    DialogServices s;
    s.chooseColour = [](Color current, QWidget* parent) -> std::optional<Color> {
        const QColor chosen = QColorDialog::getColor(ToQColor(current), parent);
        // Qt returns an invalid colour when the user cancels.
        if (!chosen.isValid())
            return std::nullopt;
        return Rgb(chosen.red(), chosen.green(), chosen.blue());
    };
    s.chooseFont = [](const LogFont& current, QWidget* parent) -> std::optional<LogFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, FontOfDescription(current), parent);
        if (!ok)
            return std::nullopt;
        return DescriptionOfFont(chosen);
    };
    s.refuse = [](QWidget* parent, const std::string& message) {
        MessageBoxLog log(parent);
        log.Show({message, "", MessageKind::Warning});
    };
    return s;
}

} // namespace dcs::graphics::ui
