// The setting pad's current value.
#include "station/commands/keypad_current_value.h"

#include "graphics/model/data_object.h"
#include "graphics/model/display_formats.h"
#include "graphics/model/type_codes.h"
#include "station/commands/command_dialogs.h"
#include "station/commands/keypad_frame.h"
#include "station/core/driven_points.h"

namespace dcs::station::commands {

namespace {

// Finds the live value behind a keypad's target and formats it for the setting pad. The selector
// gives a block type and output pin, the run file names the point that this output drives, and the
// station's point list holds that point's value. A step that finds nothing ends the search with
// kNoCurrentValue, so the pad shows no invented number.
const StationPoint* FindStationPoint(const StationPoints& points, std::int32_t station, const DrivenPoint& point)
{
    for (const StationPoint& p : points.Of(point.kind))
        if (p.station == station && p.pointNumber == point.number)
            return &p;
    return nullptr;
}

// The stored format of the first numeric display bound to the point, or the pad's own.
std::string FormatShown(const graphics::DrawObjectList& picture, std::int32_t station, const DrivenPoint& point)
{
    for (const auto& o : picture) {
        const auto* data = dynamic_cast<const graphics::CData*>(o.get());
        // Station, kind and number must all agree, since the point number alone does not identify
        // a point.
        if (data && o->typeCode == graphics::type_code::CData && o->station == station &&
            o->pointKind == static_cast<int>(point.kind) && o->pointNumber == point.number)
            return data->valueFormat;
    }
    return kCurrentValueFormat;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // At least one non-blank exists here, so the last one is found too: "  12.50 " has first 2 and
    // last 6, which gives 5 characters.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string KeypadCurrentValue(const CurrentValueSources& sources, const graphics::KeypadBlock& keypad,
                               const graphics::DrawObjectList& picture)
{
    const std::optional<KeypadTargetKind> target = KeypadTarget(keypad.blockType);
    if (!target || !sources.points || !sources.tables)
        return kNoCurrentValue;
    const std::int32_t station = keypad.station;
    // The range test comes first because station is the index into statusRecords.
    if (station < 1 || station > kMaxStation ||
        sources.tables->statusRecords[static_cast<std::size_t>(station)].online != 1)
        return kNoCurrentValue;
    const std::optional<DrivenPoint> driven =
        ReadDrivenPoint(sources.programFolder, station, keypad.blockNumber, target->blockTypeCode, target->outputPin);
    if (!driven)
        return kNoCurrentValue;
    const StationPoint* point = FindStationPoint(*sources.points, station, *driven);
    // A listed point without a record in the live area has no value to show, so its stored number
    // is not used.
    if (!point || !point->live.fromArea)
        return kNoCurrentValue;
    return Trimmed(graphics::FormatValue(FormatShown(picture, station, *driven), point->live.value));
}

} // namespace dcs::station::commands
