/*
 * Decides what the I/O dialogs offer and accept, working on plain values and the diagram's object
 * list. The list functions collect the point numbers already in use, filter the station's points
 * and put them in order. The check functions return nullopt to accept, or a refusal with its
 * message and the field to restore; their tests run in sequence and the first failure ends the
 * check. The station input check also needs another station's diagram and writes the partner it
 * finds back into its dialog record.
 */
#include "diagram/blocks/io/io_dialog_rules.h"

#include "diagram/blocks/common/document_rules.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_net_connector.h"
#include "diagram/blocks/io/io_terminal.h"
#include "runfile/type_codes.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// Fills a message with two numbers. The format may use no more than two %d places; a result over
// 255 bytes is cut by snprintf, not written past the buffer.
std::string FormatMessage(const char* format, int a, int b)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

CheckResult Refusal(std::string text, std::string caption = "错误", RestoreField restore = RestoreField::None,
                    MessageIcon icon = MessageIcon::Warning)
{
    return DialogRefusal{std::move(text), std::move(caption), icon, false, restore};
}

// Stable, so points with equal tags keep their list order.
void SortByTag(std::vector<PointChoice>& points)
{
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
}

// Numbers bound by control blocks that the numeric (24) or logic (25) lists leave out: by type
// code, which of the block's bindings are numeric and which are logic points.
void ControlBindings(const IoObjects& objects, int typeCode, std::set<int>& out)
{
    for (const auto& b : CollectPointBindings(objects)) {
        const auto& p = b.points;
        // Takes the half-open index range [from, to), clipped to the bindings the block really
        // reports. A 0 means no point and is left out.
        auto take = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to && i < p.size(); ++i)
                if (p[i] != 0)
                    out.insert(p[i]);
        };
        // A PID block with the points {5, 0, 7, 9} adds 5 and 7 for type IOAM and 9 for type IODM.
        // For a type code other than these two the set stays as it was.
        if (typeCode == code(TypeCode::IOAM)) {
            if (b.typeCode == code(TypeCode::PID) || b.typeCode == code(TypeCode::SNC)) take(0, 3);
            else if (b.typeCode == code(TypeCode::ANMS)) take(0, 2);
            else if (b.typeCode == code(TypeCode::SETPOINT)) take(0, 1);
        } else if (typeCode == code(TypeCode::IODM)) {
            if (b.typeCode == code(TypeCode::PID) || b.typeCode == code(TypeCode::SNC)) take(3, 4);
            else if (b.typeCode == code(TypeCode::ANMS)) take(2, 4);
            else if (b.typeCode == code(TypeCode::DGMS)) take(0, 4);
            else if (b.typeCode == code(TypeCode::DSETPOINT)) take(0, 1);
            else if (b.typeCode == code(TypeCode::DEVICE)) take(0, 19);
            else if (b.typeCode == code(TypeCode::EDEVICE)) take(0, 21);
            else if (b.typeCode == code(TypeCode::DEVICEEX)) take(0, 31);
        }
    }
}

// Null when the type code differs or the object is no CIoTerminal. The pointer does not own the
// object and holds only as long as the list keeps it.
const CIoTerminal* TerminalOf(const std::shared_ptr<CQvObj>& obj, int typeCode)
{
    return obj->m_typeCode == typeCode ? dynamic_cast<const CIoTerminal*>(obj.get()) : nullptr;
}

} // namespace

std::vector<PointChoice> TerminalDialogEntries(int typeCode, std::span<const PointChoice> stationPoints,
                                               const IoObjects& objects, int ownPoint, int ownSubKind)
{
    std::set<int> taken;
    for (const auto& obj : objects) {
        const CIoTerminal* t = TerminalOf(obj, typeCode);
        // A terminal on the dialog's own point adds nothing to the set, so it does not by itself
        // take the current choice off the list.
        if (!t || t->m_point.number == ownPoint)
            continue;
        // Numbers count per point kind: with own kind 1, a terminal on number 5 of kind 0 does not
        // block number 5 of kind 1.
        if (auto* ai = dynamic_cast<const CIoAi*>(t); ai && ai->m_subKind != ownSubKind)
            continue;
        taken.insert(t->m_point.number);
    }
    if (typeCode == code(TypeCode::IOAM) || typeCode == code(TypeCode::IODM)) {
        std::set<int> control;
        ControlBindings(objects, typeCode, control);
        taken.insert(control.begin(), control.end());
    }
    std::vector<PointChoice> out = OfferedPoints(stationPoints, taken);
    // Type ANIN sorts by tag, type IOTM keeps the order that OfferedPoints returned, and the rest
    // sort by the text shown. Both sorts are stable.
    if (typeCode == code(TypeCode::ANIN))
        SortByTag(out);
    else if (typeCode != code(TypeCode::IOTM))
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.Text() < b.Text(); });
    return out;
}

AnalogInputKindSwitch SwitchAnalogInputKind(int oldKind, int newKind, int point,
                                            std::span<const PointChoice> stationPoints)
{
    // A number has meaning only within its kind's list, so a change of kind drops it: from kind 0
    // to 2 with point 7 gives 0, while 2 to 2 keeps 7. The entries are a copy, which leaves the
    // caller's list unsorted.
    AnalogInputKindSwitch result{newKind == oldKind ? point : 0, {stationPoints.begin(), stationPoints.end()}};
    SortByTag(result.entries);
    return result;
}

PointMatch TerminalPointMatch(int typeCode)
{
    return typeCode == code(TypeCode::IOTM) ? PointMatch::Last : PointMatch::First;
}

CheckResult CheckTerminalDialog(int typeCode, const IoObjects& objects, const CQvObj* self, int pointAtOpening,
                                int point)
{
    struct Texts { const char* duplicate; const char* unbound; const char* caption; };
    static const std::map<int, Texts> texts = {
        {code(TypeCode::ANOP), {"第%d页的第%d号模块已经连接到该输入模拟量输出点,请重新选择模拟量输出点！",
              "请将该模拟量输出模块连接到模拟量输出点上！", ""}},
        {code(TypeCode::DGOP), {"第%d页的第%d号模块已经连接到该输入数字量输出点,请重新选择数字量输出点！",
              "请将数字量输出模块连接到开关量输出点上！", ""}},
        {code(TypeCode::IOAM), {"第%d页的第%d号模块已经连接到该数值量点,请重新选择数值量点！", "请将该数值量模块连接到数值量点上！", ""}},
        {code(TypeCode::IODM), {"第%d页的第%d号模块已经连接到该逻辑量点,请重新选择逻辑量点！", "请将该逻辑量模块连接到逻辑量点上！", ""}},
        {code(TypeCode::IOTM), {"第%d页的第%d号模块已经连接到该时间量点,请重新选择时间量点！", "请将该时间量模块连接到时间量点上！", ""}},
    };
    // A type without an entry in the table has no binding rule and is accepted here.
    auto it = texts.find(typeCode);
    if (it == texts.end())
        return std::nullopt;
    // With the point unchanged the search is skipped, so a duplicate that already stood in the
    // diagram does not stop other edits from being confirmed.
    if (point != pointAtOpening) {
        for (const auto& obj : objects) {
            // The dialog's own block is recognised by address, so `self` has to be the object held
            // in the list, not a copy of it.
            const CIoTerminal* t = TerminalOf(obj, typeCode);
            if (t && t != self && t->m_point.number == point)
                return Refusal(FormatMessage(it->second.duplicate, t->m_page, t->m_blockNumber), "",
                               RestoreField::PointAtOpening);
        }
    }
    // 0 stands for no point; it is refused even if the dialog was opened with it.
    if (point == 0)
        return Refusal(it->second.unbound);
    return std::nullopt;
}

CheckResult CheckNetInputDialog(NetInputDialog& d, const BlockNumberTaken& taken,
                                const std::filesystem::path& programFolder)
{
    const bool analog = d.typeCode == code(TypeCode::NETAI);
    // The block-number checks hold in both modes: an external point is no reason to take a number
    // that is 0 or in use on the page.
    if (auto r = CheckBlockDialog(d.page, d.oldBlock, d.block, taken))
        return r;
    // In this mode partnerKey is input, the chosen external point. In the other mode it is output,
    // set below from the partner found.
    if (d.mode == 1) {
        if (d.partnerKey == 0)
            return Refusal(analog ? "请选择数值量点！" : "请选择逻辑量点！", "");
        return std::nullopt;
    }
    if (d.station == d.ownStation)
        return Refusal("不能连接到本站上，请重新选择站号！", "", RestoreField::None, MessageIcon::None);
    // Checked before the diagram is fetched. Cut to 16 bits, 65541 would come back as 5 and name a
    // different block.
    if (d.partnerPage < 0 || d.partnerPage > kMaxStoredNumber || d.partnerBlock < 0 || d.partnerBlock > kMaxStoredNumber)
        return Refusal(analog ? "不存在该站与站之间切换用的模拟量输出块，请重新设置参数！"
                              : "不存在该站与站之间切换用的数字量输出块，请重新设置参数！",
                       "");
    const auto objects = ReadSourceDiagram(programFolder, d.station);
    if (!objects)
        return Refusal("不存在该站，请重新设置参数！", "");
    const int wanted = analog ? code(TypeCode::NETAO) : code(TypeCode::NETDO);
    for (const auto& o : *objects)
        if (o->m_typeCode == wanted && o->m_page == d.partnerPage && o->m_blockNumber == d.partnerBlock) {
            // The sequence number is kept beside page and block number because
            // DrawStationConnector compares all three to tell which inputs belong to an output.
            d.partnerKey = o->rectCount;
            return std::nullopt;
        }
    return Refusal(analog ? "不存在该站与站之间切换用的模拟量输出块，请重新设置参数！"
                          : "不存在该站与站之间切换用的数字量输出块，请重新设置参数！",
                   "");
}

std::string ExternalPointText(const PointChoice& p) { return p.tag + "    " + p.description; }

std::vector<PointChoice> ExternalPointEntries(std::span<const PointChoice> stationPoints)
{
    // Works on a copy. The whole text is the sort key, so entries with the same tag fall into
    // order by description.
    std::vector<PointChoice> out(stationPoints.begin(), stationPoints.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return ExternalPointText(a) < ExternalPointText(b); });
    return out;
}

CheckResult CheckConnectorPartner(int typeCode, const IoObjects& objects, int partnerPage, int partnerBlock)
{
    struct Rule { int partnerType; const char* text; RestoreField restore; };
    // Maps an input end's type to the output type it has to name, with the message and what the
    // dialog restores on refusal.
    static const std::map<int, Rule> rules = {
        {code(TypeCode::PAGEAI), {code(TypeCode::PAGEAO), "第%d页第%d号模块不是页与页之间切换用的模拟量输出端，请重新指定！", RestoreField::PartnerPair}},
        {code(TypeCode::PAGEDI), {code(TypeCode::PAGEDO), "第%d页第%d号模块不是页与页之间切换用的数字量输出端，请重新指定！", RestoreField::PartnerPair}},
        {code(TypeCode::RETURNAI), {code(TypeCode::RETURNAO), "第%d页第%d号模块不是模拟量返回点输出端，请重新指定！", RestoreField::None}},
        {code(TypeCode::LDI), {code(TypeCode::LDO), "第%d页第%d号模块不是数字量返回点输出端，请重新指定！", RestoreField::None}},
    };
    auto it = rules.find(typeCode);
    if (it == rules.end())
        return std::nullopt;
    // A pair outside the storable range skips the search and ends in the same refusal as a missing
    // partner, with the numbers as entered in the message.
    const bool storable = partnerPage >= 0 && partnerPage <= kMaxStoredNumber && partnerBlock >= 0 &&
                          partnerBlock <= kMaxStoredNumber;
    if (storable)
        for (const auto& o : objects)
            if (o->m_typeCode == it->second.partnerType && o->m_page == partnerPage && o->m_blockNumber == partnerBlock)
                return std::nullopt;
    return Refusal(FormatMessage(it->second.text, partnerPage, partnerBlock), "错误", it->second.restore);
}

int ReturnPartnerSequence(const IoObjects& objects, int partnerPage, int partnerBlock, int current)
{
    // Matches page and number without looking at the type, so list order decides between several
    // matches. Blocks whose sequence number is 0 are passed over.
    for (const auto& o : objects)
        if (o->rectCount != 0 && o->m_page == partnerPage && o->m_blockNumber == partnerBlock)
            return o->rectCount;
    return current;
}

} // namespace dcs::diagram
