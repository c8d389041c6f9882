// The index of the linkable DCS point lists.
#include "simulator/points/dcs_index.h"

#include <cstring>
#include <type_traits>

namespace dcs::simulator {

namespace {
// A letter's position is its slot in m_kinds, so this order must match the add calls in the
// constructor: 'r' is at 2, where m_listRT goes.
constexpr const char* kKindLetters = "adrtAD";
}

std::optional<std::size_t> DcsIndex::kindSlot(char kind)
{
    // strchr also matches the terminating null, so a kind of 0 would give slot 6, one past the
    // last of the six kinds.
    if (kind == 0)
        return std::nullopt;
    const char* p = std::strchr(kKindLetters, kind);
    if (!p)
        return std::nullopt;
    return static_cast<std::size_t>(p - kKindLetters);
}

template <class List>
void DcsIndex::add(std::size_t slot, const List& list)
{
    Kind& k = m_kinds[slot];
    k.refs.reserve(list.GetCount());
    for (const auto& p : list) {
        DcsPointRef r;
        // Points into the record itself, so the records must outlive the index; the tags map keys
        // on a copy and does not follow a later change of the tag.
        r.tag = &p->m_tag;
        r.number = p->m_pointNumber;
        r.record = p.get();
        if constexpr (std::is_base_of_v<InputLinkMark, typename List::value_type::element_type>)
            r.input = p.get();
        else
            r.output = p.get();
        const std::size_t at = k.refs.size();
        k.refs.push_back(r);
        k.numbers.emplace(r.number, at); // the first record of a number stays
        // A repeated tag also keeps its first record; a later one with its own number is still
        // found by byNumber.
        k.tags.emplace(*r.tag, at);
    }
}

DcsIndex::DcsIndex(const DcsPointLists& points)
{
    add(0, points.m_listAI);
    add(1, points.m_listDI);
    add(2, points.m_listRT);
    add(3, points.m_listTC);
    add(4, points.m_listAO);
    add(5, points.m_listDO);
}

const DcsPointRef* DcsIndex::byNumber(char kind, std::int32_t number) const
{
    const auto slot = kindSlot(kind);
    if (!slot)
        return nullptr;
    const Kind& k = m_kinds[*slot];
    const auto it = k.numbers.find(number);
    // The pointer leads into refs, which is filled only during construction, and is valid no
    // longer than the index.
    return it == k.numbers.end() ? nullptr : &k.refs[it->second];
}

const DcsPointRef* DcsIndex::byTag(char kind, const std::string& tag) const
{
    const auto slot = kindSlot(kind);
    if (!slot)
        return nullptr;
    const Kind& k = m_kinds[*slot];
    const auto it = k.tags.find(tag);
    return it == k.tags.end() ? nullptr : &k.refs[it->second];
}

} // namespace dcs::simulator
