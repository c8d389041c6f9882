// The searches of the find window.
#include "diagram/online/find_block.h"

#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_dgms.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_terminal.h"
#include "runfile/type_codes.h"

#include <algorithm>
#include <array>
#include <functional>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// A (bound point number, tag) pair of a block.
struct TagPair {
    // 0 means that no point is bound; `bound` tests for it.
    int number = 0;
    std::string tag;
};

// The searches go by position in the result: for a PID block 0 is PV, 1 SP, 2 AO and 3 DO; a
// terminal or setpoint has only 0; ANMS and DGMS blocks have 0 to 3 in the order of their point
// set. Other blocks give an empty list, so check before indexing.
std::vector<TagPair> tagPairs(const CQvObj& obj)
{
    if (const auto* t = dynamic_cast<const CIoTerminal*>(&obj))
        return {{t->m_point.number, t->m_point.tag}};
    if (const auto* p = dynamic_cast<const CControlPid*>(&obj))
        return {{p->m_pvPoint, p->m_pvTag}, {p->m_spPoint, p->m_spTag}, {p->m_aoPoint, p->m_aoTag},
                {p->m_doPoint, p->m_doTag}};
    auto setOf = [](const BoundPointSet<4>& s) {
        std::vector<TagPair> out;
        for (std::size_t i = 0; i < 4; ++i)
            out.push_back({s.numbers[i], s.tags[i]});
        return out;
    };
    if (const auto* a = dynamic_cast<const CControlAnms*>(&obj))
        return setOf(a->m_points);
    if (const auto* d = dynamic_cast<const CControlDgms*>(&obj))
        return setOf(d->m_points);
    if (const auto* s = dynamic_cast<const CControlSetpoint*>(&obj))
        return {{s->m_point.number, s->m_point.tag}};
    return {};
}

// An object without a sequence number is of no kind here, so the searches built on this pass over
// it.
bool isKind(const CQvObj& obj, TypeCode t) { return obj.rectCount != 0 && obj.m_typeCode == code(t); }

int aiSubKind(const CQvObj& obj)
{
    const auto* ai = dynamic_cast<const CIoAi*>(&obj);
    return ai ? ai->m_subKind : -1;
}

std::string tagOf(const CQvObj& obj, std::size_t pair = 0)
{
    const auto pairs = tagPairs(obj);
    return pair < pairs.size() ? pairs[pair].tag : std::string();
}

// All the listed pairs must exist and have a point: with numbers 5, 7, 0 the positions {0, 1} pass
// and {0, 1, 2} fail. It also guards the indexing that follows it in the collectors.
bool bound(const std::vector<TagPair>& pairs, std::initializer_list<std::size_t> which)
{
    for (std::size_t i : which)
        if (i >= pairs.size() || pairs[i].number == 0)
            return false;
    return true;
}

// One matching tag is enough, and the point number is not looked at, so an unbound pair with that
// tag matches too.
bool tagIn(const std::vector<TagPair>& pairs, std::initializer_list<std::size_t> which, const std::string& tag)
{
    for (std::size_t i : which)
        if (i < pairs.size() && pairs[i].tag == tag)
            return true;
    return false;
}

// `FindItemTarget` later takes the place from this text through `PlaceInText`; the item holds no
// other link to the block.
TreeItem hit(const CQvObj& obj) { return {FindHitText(obj.m_page, obj.m_blockNumber), {}}; }

using Match = std::function<bool(const CQvObj&)>;
using Collect = std::function<void(const CQvObj&, std::vector<std::string>&)>;

// A top-level item per collected tag (repeats as collected), each with a hit for every block that
// `carries` the tag.
std::vector<TreeItem> groupByTag(const CDovoDoc& doc, const Collect& collect,
                                 const std::function<bool(const CQvObj&, const std::string&)>& carries,
                                 bool distinct, const char* none)
{
    std::vector<std::string> tags;
    for (const auto& obj : doc.Objects())
        if (obj)
            collect(*obj, tags);
    // The first occurrence of a tag stays: A, B, A becomes A, B. Sorting would lose the document
    // order.
    if (distinct) {
        std::vector<std::string> unique;
        for (auto& t : tags)
            if (std::find(unique.begin(), unique.end(), t) == unique.end())
                unique.push_back(std::move(t));
        tags = std::move(unique);
    }
    if (tags.empty())
        return {{none, {}}};
    std::vector<TreeItem> out;
    // Each tag walks all objects again. With repeats kept, two bound outputs that share a tag give
    // two equal items, each with both hits.
    for (const std::string& tag : tags) {
        TreeItem item{tag, {}};
        for (const auto& obj : doc.Objects())
            if (obj && carries(*obj, tag))
                item.children.push_back(hit(*obj));
        out.push_back(std::move(item));
    }
    return out;
}

// Terminals of one kind: the tags of all (AI, DI: distinct) or of the bound ones (repeats kept).
std::vector<TreeItem> terminalSearch(const CDovoDoc& doc, const Match& isTerminal, bool distinct, const char* none)
{
    return groupByTag(
        doc,
        [&](const CQvObj& o, std::vector<std::string>& tags) {
            if (!isTerminal(o))
                return;
            const auto pairs = tagPairs(o);
            // Distinct searches take a terminal's tag even with no point bound; the others need a
            // number other than 0. The hit test below ignores the number, so an unbound terminal
            // can still appear under a bound one's tag.
            if (!pairs.empty() && (distinct || pairs[0].number != 0))
                tags.push_back(pairs[0].tag);
        },
        [&](const CQvObj& o, const std::string& tag) { return isTerminal(o) && tagOf(o) == tag; }, distinct, none);
}

std::vector<TreeItem> numericSearch(const CDovoDoc& doc)
{
    return groupByTag(
        doc,
        [](const CQvObj& o, std::vector<std::string>& tags) {
            const auto p = tagPairs(o);
            // A block adds its tags all together or not at all: a PID block with points 11, 12 and
            // 0 at positions 0 to 2 adds none.
            if ((isKind(o, TypeCode::IOAM) || isKind(o, TypeCode::SETPOINT)) && bound(p, {0}))
                tags.push_back(p[0].tag);
            else if (isKind(o, TypeCode::PID) && bound(p, {0, 1, 2}))
                tags.insert(tags.end(), {p[0].tag, p[1].tag, p[2].tag});
            else if (isKind(o, TypeCode::ANMS) && bound(p, {0, 1}))
                tags.insert(tags.end(), {p[0].tag, p[1].tag});
        },
        [](const CQvObj& o, const std::string& tag) {
            // The positions must match those of the collector, or a tag could stand without its
            // own block. Bound points are not required, so a block that added no tags can still be
            // a hit.
            const auto p = tagPairs(o);
            if (isKind(o, TypeCode::IOAM) || isKind(o, TypeCode::SETPOINT))
                return tagIn(p, {0}, tag);
            if (isKind(o, TypeCode::PID))
                return tagIn(p, {0, 1, 2}, tag);
            if (isKind(o, TypeCode::ANMS))
                return tagIn(p, {0, 1}, tag);
            return false;
        },
        false, "没有找到数值量输出模块");
}

std::vector<TreeItem> logicSearch(const CDovoDoc& doc)
{
    return groupByTag(
        doc,
        [](const CQvObj& o, std::vector<std::string>& tags) {
            // Takes the positions the numeric search leaves out: 3 for PID, 2 and 3 for ANMS. A
            // DGMS block adds its tags only with all four points bound.
            const auto p = tagPairs(o);
            if (isKind(o, TypeCode::IODM) && bound(p, {0}))
                tags.push_back(p[0].tag);
            else if (isKind(o, TypeCode::PID) && bound(p, {3}))
                tags.push_back(p[3].tag);
            else if (isKind(o, TypeCode::ANMS) && bound(p, {2, 3}))
                tags.insert(tags.end(), {p[2].tag, p[3].tag});
            else if (isKind(o, TypeCode::DGMS) && bound(p, {0, 1, 2, 3}))
                tags.insert(tags.end(), {p[0].tag, p[1].tag, p[2].tag, p[3].tag});
        },
        [](const CQvObj& o, const std::string& tag) {
            const auto p = tagPairs(o);
            if (isKind(o, TypeCode::IODM))
                return tagIn(p, {0}, tag);
            if (isKind(o, TypeCode::PID))
                return tagIn(p, {3}, tag);
            if (isKind(o, TypeCode::ANMS))
                return tagIn(p, {2, 3}, tag);
            if (isKind(o, TypeCode::DGMS))
                return tagIn(p, {0, 1, 2, 3}, tag);
            return false;
        },
        false, "没有找到逻辑量输出模块");
}

std::vector<TreeItem> connectorSearch(const CDovoDoc& doc, TypeCode kind, const char* title, const char* none)
{
    TreeItem item{title, {}};
    // No tag is read: every connector of the kind goes under the one title.
    for (const auto& obj : doc.Objects())
        if (obj && isKind(*obj, kind))
            item.children.push_back(hit(*obj));
    if (item.children.empty())
        return {{none, {}}};
    return {std::move(item)};
}

std::vector<TreeItem> forcedSearch(const CDovoDoc& doc)
{
    std::vector<TreeItem> out;
    // One output state other than 0 is enough. The hits have no heading above them, and with no
    // such block the list is empty, without a message item.
    for (const auto& obj : doc.Objects())
        if (obj && obj->rectCount != 0 &&
            std::any_of(obj->m_outputStates.begin(), obj->m_outputStates.end(), [](int s) { return s != 0; }))
            out.push_back(hit(*obj));
    return out;
}

// A typed tag: the first block that carries it decides what is shown.
std::vector<TreeItem> tagSearch(const CDovoDoc& doc, const std::string& text)
{
    for (const auto& obj : doc.Objects()) {
        if (!obj || obj->rectCount == 0)
            continue;
        const CQvObj& o = *obj;
        const auto p = tagPairs(o);
        // For an input terminal all blocks of the same type code with the tag are listed, the
        // found one among them. Sub-kinds are not compared, so ANIN blocks of different sub-kinds
        // come together.
        if ((isKind(o, TypeCode::ANIN) || isKind(o, TypeCode::DGIN)) && tagIn(p, {0}, text)) {
            TreeItem item{text, {}};
            for (const auto& other : doc.Objects())
                if (other && isKind(*other, static_cast<TypeCode>(o.m_typeCode)) && tagOf(*other) == text)
                    item.children.push_back(hit(*other));
            return {std::move(item)};
        }
        // For these kinds only the first block is shown. A PID block answers to positions 2 and 3
        // but not to 0 and 1, so a tag found only there lets the search go on to later objects.
        const bool single =
            ((isKind(o, TypeCode::ANOP) || isKind(o, TypeCode::DGOP) || isKind(o, TypeCode::IOAM) ||
              isKind(o, TypeCode::IODM) || isKind(o, TypeCode::IOTM) || isKind(o, TypeCode::SETPOINT)) &&
             tagIn(p, {0}, text)) ||
            (isKind(o, TypeCode::PID) && tagIn(p, {2, 3}, text)) || (isKind(o, TypeCode::ANMS) && tagIn(p, {3}, text)) ||
            (isKind(o, TypeCode::DGMS) && tagIn(p, {0, 1, 2, 3}, text));
        if (single)
            return {{text, {hit(o)}}};
    }
    return {{kFindNothing, {}}};
}

// The kind is captured by value because the returned function outlives the parameter.
Match terminalOf(TypeCode kind) { return [kind](const CQvObj& o) { return isKind(o, kind); }; }

Match aiOfSubKind(int subKind)
{
    return [subKind](const CQvObj& o) { return isKind(o, TypeCode::ANIN) && aiSubKind(o) == subKind; };
}

} // namespace

const std::vector<std::string>& FindChoices()
{
    // `FindBlocks` goes by position in this list, so moving or inserting an entry means changing
    // the index checks there.
    static const std::vector<std::string> choices = {
        "所有模入量点(AI)", "所有模出量点(AO)", "所有热电阻点(RT)", "所有热电偶点(TC)", "所有开入量点(DI)",
        "所有开出量点(DO)", "所有数值量点(AM)", "所有逻辑量点(DM)", "所有时间量点(TM)",
        "所有站之间引用的模拟量输入点(NAI)", "所有站之间引用的模拟量输出点(NAO)",
        "所有站之间引用的数字量输入点(NDI)", "所有站之间引用的数字量输出点(NDO)", "所有强制和保持的模块"};
    return choices;
}

std::vector<TreeItem> FindBlocks(const CDovoDoc& doc, const std::string& text)
{
    const auto& c = FindChoices();
    // The text must equal an entry exactly. The three ANIN searches differ only in sub-kind: 0 for
    // AI, 1 for RT, 2 for TC.
    if (text == c[0])
        return terminalSearch(doc, aiOfSubKind(0), true, "没有找到模拟量输入模块");
    if (text == c[2])
        return terminalSearch(doc, aiOfSubKind(1), true, "没有找到热电阻输入模块");
    if (text == c[3])
        return terminalSearch(doc, aiOfSubKind(2), true, "没有找到热电偶输入模块");
    if (text == c[4])
        return terminalSearch(doc, terminalOf(TypeCode::DGIN), true, "没有找到数字量输入模块");
    // From here on `distinct` is false: output and time terminals need a bound point and keep
    // repeated tags.
    if (text == c[1])
        return terminalSearch(doc, terminalOf(TypeCode::ANOP), false, "没有找到模拟量输出模块");
    if (text == c[5])
        return terminalSearch(doc, terminalOf(TypeCode::DGOP), false, "没有找到数字量输出模块");
    if (text == c[8])
        return terminalSearch(doc, terminalOf(TypeCode::IOTM), false, "没有找时间量模块");
    if (text == c[6])
        return numericSearch(doc);
    if (text == c[7])
        return logicSearch(doc);
    if (text == c[9])
        return connectorSearch(doc, TypeCode::NETAI, "NAI", "没有找到站之间引用的模拟量输入模块");
    if (text == c[10])
        return connectorSearch(doc, TypeCode::NETAO, "NAO", "没有找到站之间引用的模拟量输出模块");
    if (text == c[11])
        return connectorSearch(doc, TypeCode::NETDI, "NDI", "没有找到站之间引用的数字量输入模块");
    if (text == c[12])
        return connectorSearch(doc, TypeCode::NETDO, "NDO", "没有找到站之间引用的数字量输出模块");
    if (text == c[13])
        return forcedSearch(doc);
    return tagSearch(doc, text);
}

std::optional<BlockPlace> FindItemTarget(const TreeItem& item, bool hasParent)
{
    if (!item.children.empty())
        return std::nullopt;
    // The message is a top-level item, but so are the hits of the forced search, which must pass;
    // hence the test on the text.
    if (!hasParent && item.text == kFindNothing)
        return std::nullopt;
    return PlaceInText(item.text);
}

} // namespace dcs::diagram
