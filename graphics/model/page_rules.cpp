// Rules of the property pages and style lists.
#include "graphics/model/page_rules.h"

#include "graphics/model/style_choosers.h"

#include <algorithm>
#include <cstdio>

namespace dcs::graphics {

// Holds the rules behind the property pages as plain functions: they look up choices, rewrite
// summary texts and give rectangles, and draw nothing. SummariseLinks turns the settings of the
// link pages into the texts, colours and labels of the basic page. ColourPreviewOf lays out its
// bands and labels from those summary fields alone, so the summary must be rewritten before the
// preview is taken. SummarisedBasic does that rewriting on a copy of a sheet's basic page.
std::vector<LinkPage> LinkPagesOf(bool changeColour, bool blink, bool hide, bool move)
{
    std::vector<LinkPage> pages;
    if (changeColour)
        pages.push_back(LinkPage::Colour);
    if (blink)
        pages.push_back(LinkPage::Blink);
    if (hide || move)
        pages.push_back(LinkPage::HideMove);
    return pages;
}

bool OffersColourChange(int ownerTypeCode) { return ownerTypeCode != 24; }
bool OffersMove(int ownerTypeCode) { return ownerTypeCode != 1 && ownerTypeCode != 24; }
bool OffersMoveChoice(int ownerTypeCode) { return ownerTypeCode != 24; }

// The bound is checked on both sides, so a stored entry outside the list selects nothing instead
// of indexing past its end.
int ShownPatternEntry(int stored) { return stored >= 0 && stored < kFillStyleEntries ? stored : -1; }
int StoredPatternEntry(int selected) { return selected == kFillEntryHollow ? 0 : selected; }

namespace {

const char* const kAnalogLink = "模拟量连接";
const char* const kDigitalLink = "开关量连接";
const char* const kPackedLink = "打包点连接";

// The number is padded to the format's width: " > %6.3f" gives " >  1.500" with two blanks for
// 1.5, but " > 12.500" for 12.5. A text longer than 63 characters is cut, never written past the
// buffer.
std::string Formatted(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Condition 2 does not use the value, and an unknown condition gives an empty text.
std::string AnalogCondition(int condition, double value)
{
    switch (condition) {
    case 0: return Formatted(" > %6.3f", value);
    case 1: return Formatted(" <= %6.3f", value);
    case 2: return " 报警未确认";
    default: return "";
    }
}

std::string DigitalCondition(int state) { return state == 0 ? " 0" : state == 1 ? " 1" : ""; }

// The texts of a blink or hide row from its page's choice (0 analog, 1 digital, 2 packed point).
template <class Page>
void ConditionRow(const Page& p, std::string& kind, std::string& tag, std::string& condition)
{
    // Both the blink and the hide page pass through here, so they must keep the same member names.
    // A choice outside 0 to 2 leaves the three strings as they were; the hide row relies on this
    // when the page is on the move choice (3).
    switch (p.choice) {
    case 0:
        kind = kAnalogLink;
        tag = p.analogPoint.name;
        condition = AnalogCondition(p.condition, p.value);
        break;
    case 1:
        kind = kDigitalLink;
        tag = p.digitalPoint.name;
        condition = DigitalCondition(p.state);
        break;
    case 2:
        kind = kPackedLink;
        // A packed point has no tag or condition text here, so both are emptied lest those of an
        // earlier analog or digital link remain.
        tag.clear();
        condition.clear();
        break;
    default: break;
    }
}

} // namespace

void SummariseLinks(BasicPage& b, const ColourPage& c, const BlinkPage& k, const HideMovePage& h)
{
    // Everything is reset first, so an unticked box or an unknown link kind ends with count 0, for
    // which ColourPreviewOf gives no bands. The old colours may stay because the count limits how
    // many are read.
    b.colourKindText.clear();
    b.colourPointName.clear();
    b.summaryCount = 0;
    b.summaryLabels = {};
    if (b.changeColour) {
        switch (c.linkKind) {
        case 0:
            b.colourKindText = kAnalogLink;
            b.colourPointName = c.analogPoint.name;
            b.summaryCount = 5;
            b.summaryColours = c.colours;
            // Five bands have four limits between them, so the fifth label stays empty. "%4.1f"
            // turns 12.34 into "12.3" and 5 into " 5.0".
            for (std::size_t i = 0; i < 4; ++i)
                b.summaryLabels[i] = Formatted("%4.1f", c.values[i]);
            break;
        // Digital and packed links both have two states and share this branch; only the digital
        // one has a point name to show.
        case 1:
        case 3:
            b.colourKindText = c.linkKind == 1 ? kDigitalLink : kPackedLink;
            b.colourPointName = c.linkKind == 1 ? c.digitalPoint.name : "";
            b.summaryCount = 2;
            b.summaryColours[0] = c.linkKind == 1 ? c.digitalColour0 : c.packedColour0;
            b.summaryColours[1] = c.linkKind == 1 ? c.digitalColour1 : c.packedColour1;
            b.summaryLabels[0] = "0";
            b.summaryLabels[1] = "1";
            break;
        case 2:
            b.colourKindText = "三位开关连接";
            b.colourPointName = c.firstPoint.name + "," + c.secondPoint.name;
            b.summaryCount = 4;
            // The colours must stand in the order of the labels set below: 11, 10, 01, 00.
            for (std::size_t i = 0; i < 4; ++i)
                b.summaryColours[i] = c.switchColours[i];
            b.summaryLabels = {"11", "10", "01", "00", ""};
            break;
        default: break;
        }
    }
    if (b.blink) {
        ConditionRow(k, b.blinkKindText, b.blinkPointName, b.blinkConditionText);
    } else {
        b.blinkKindText.clear();
        b.blinkPointName.clear();
        b.blinkConditionText.clear();
    }
    if (b.hide) {
        ConditionRow(h, b.hideKindText, b.hidePointName, b.hideConditionText);
    } else {
        b.hideKindText.clear();
        b.hidePointName.clear();
        b.hideConditionText.clear();
    }
    // The move texts are cleared only when the box is off. With the box ticked but another choice
    // on the page, they keep their former content.
    if (!b.move) {
        b.moveKindText.clear();
        b.movePointName.clear();
    } else if (h.choice == 3) {
        b.moveKindText = "模拟量移动";
        b.movePointName = h.movePoint.name;
    }
}

BasicPage SummarisedBasic(const DynamicSheet& sheet)
{
    BasicPage b = sheet.basic;
    SummariseLinks(b, sheet.colour, sheet.blink, sheet.hideMove);
    return b;
}

// Each range of indices is one row with its own origin and pitch. Index 8 lies in the third row:
// 300 + 25 * 1 gives left 325 and right 350. The index is not checked, so callers keep it between
// 0 and kColourPageSwatches - 1.
PageRect ColourPageSwatch(int i)
{
    if (i < 5)
        return {140 + 40 * i, 75, 180 + 40 * i, 95};
    if (i < 7)
        return {300 + 40 * (i - 5), 145, 340 + 40 * (i - 5), 165};
    if (i < 11)
        return {300 + 25 * (i - 7), 210, 325 + 25 * (i - 7), 230};
    return {300 + 40 * (i - 11), 285, 340 + 40 * (i - 11), 305};
}

ColourPreview ColourPreviewOf(const BasicPage& b)
{
    ColourPreview p;
    const int count = b.summaryCount;
    // Only these counts have a layout. The test also keeps 0 away from the division below.
    if (count != 2 && count != 4 && count != 5)
        return p;
    // The preview is 100 pixels wide and each of the three counts divides it exactly: 50, 25 or 20
    // per band. With four bands, band 1 runs from 365 to 390.
    const int width = 100 / count;
    for (int i = 0; i < count; ++i)
        p.bands.push_back({{340 + width * i, 225, 340 + width * (i + 1), 245}, b.summaryColours[static_cast<std::size_t>(i)]});
    const auto label = [&b](int i) { return b.summaryLabels[static_cast<std::size_t>(i)]; };
    switch (count) {
    case 5: // the first four band values, alternately below and above
        // Bands are only 20 pixels wide here, so alternating rows leaves 40 pixels between labels
        // on the same row. Label 1 stands at x 370, y 202.
        for (int i = 0; i < 4; ++i)
            p.labels.push_back({350 + 20 * i, i % 2 == 0 ? 248 : 202, label(i)});
        break;
    case 2:
        p.labels.push_back({363, 248, label(0)});
        p.labels.push_back({418, 248, label(1)});
        break;
    default:
        for (int i = 0; i < 4; ++i)
            p.labels.push_back({345 + 25 * i, 248, label(i)});
        break;
    }
    return p;
}

bool ShowsShapePercent(int shapeIndex) { return shapeIndex >= 8 && shapeIndex <= 11; }

std::string PointKindName(int kind)
{
    static const char* const kNames[9] = {"AI", "TC", "RT", "AO", "DI", "DO", "AM", "DM", "TM"};
    return kind >= 0 && kind < 9 ? kNames[kind] : "";
}

// Null records are skipped and a repeated station is listed once, at its first place. Nodes 3, 1,
// 3 with current 5 give 5, 3, 1.
std::vector<int> StationChoices(const PointDatabase& db, int current)
{
    std::vector<int> stations;
    for (const auto& node : db.listNodeProp)
        if (node && std::find(stations.begin(), stations.end(), node->m_station) == stations.end())
            stations.push_back(node->m_station);
    if (std::find(stations.begin(), stations.end(), current) == stations.end())
        stations.insert(stations.begin(), current);
    return stations;
}

} // namespace dcs::graphics
