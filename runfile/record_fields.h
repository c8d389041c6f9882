// Named fields of the block records. A record is a struct whose members have the record's byte
// layout in memory (every member on its natural boundary, as the controller keeps its tables), and
// whose static `visit(record, f)` calls f(name, member) for every member in declaration order. From
// that list follow, at compile time, each member's offset in memory and in the packed layout of a
// file (members back to back), and the typed handles through which code names a field:
//     field<&AddRecord::k1>            a Field<double> with the memory offset of `k1`
//     fileOffsetOf<&StepRecord::stepTime>()   196, where the run file keeps it
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace dcs::runfile {

// A member of a record: its byte offset in memory and its type.
template <class T>
struct Field {
    using Type = T;
    std::size_t at;
};

// Element i of an array member; an index beyond the array throws std::out_of_range.
template <class T, std::size_t N>
constexpr Field<T> element(Field<std::array<T, N>> f, std::size_t i)
{
    if (i >= N)
        throw std::out_of_range("record array index beyond its array");
    return {f.at + sizeof(T) * i};
}

// Reserved bytes of a layout: kept as they are, named by nothing.
template <std::size_t N>
using Reserved = std::array<std::uint8_t, N>;

// How a scalar of a record is stored.
enum class FieldType : std::uint8_t { Int16, Int32, Float64, Bytes };

template <class T>
constexpr FieldType fieldTypeOf()
{
    if constexpr (std::is_same_v<T, std::int16_t>)
        return FieldType::Int16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return FieldType::Int32;
    else if constexpr (std::is_same_v<T, double>)
        return FieldType::Float64;
    else
        return FieldType::Bytes;
}

namespace detail {

constexpr std::size_t alignUp(std::size_t v, std::size_t a) { return (v + a - 1) / a * a; }

template <class T>
struct ArrayTraits {
    using Element = T;
    static constexpr std::size_t count = 1;
};
template <class T, std::size_t N>
struct ArrayTraits<std::array<T, N>> {
    using Element = T;
    static constexpr std::size_t count = N;
};

// Walks the members of a record in visit order: f(name, member, memoryOffset, fileOffset).
template <class R, class F>
constexpr void walk(R& r, F&& f)
{
    std::size_t memory = 0, file = 0;
    R::visit(r, [&](std::string_view name, auto& m) {
        using M = std::remove_cvref_t<decltype(m)>;
        memory = alignUp(memory, alignof(M));
        f(name, m, memory, file);
        memory += sizeof(M);
        file += sizeof(M);
    });
}

template <auto Member>
struct MemberOf;
template <class R, class M, M R::*P>
struct MemberOf<P> {
    using Record = R;
    using Type = M;
};

inline constexpr std::size_t kNotVisited = static_cast<std::size_t>(-1);

// Memory (file = false) or file offset of a member, by its place in the visit list.
template <auto Member>
consteval std::size_t offsetOf(bool file)
{
    using R = typename MemberOf<Member>::Record;
    using M = typename MemberOf<Member>::Type;
    R r{};
    std::size_t at = kNotVisited;
    walk(r, [&](std::string_view, auto& m, std::size_t memory, std::size_t inFile) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, M>) {
            if (&m == &(r.*Member))
                at = file ? inFile : memory;
        }
    });
    if (at == kNotVisited)
        throw std::logic_error("member missing from its record's visit list");
    return at;
}

} // namespace detail

// The handle of a record member, by name: field<&AddRecord::k1>.
template <auto Member>
inline constexpr Field<typename detail::MemberOf<Member>::Type> field{detail::offsetOf<Member>(false)};

// Offset of a member in the packed layout of the file.
template <auto Member>
consteval std::size_t fileOffsetOf()
{
    return detail::offsetOf<Member>(true);
}

// Size of a record's members in memory (before any padding to the struct's alignment) and packed.
template <class R>
consteval std::size_t memoryEndOf()
{
    R r{};
    std::size_t end = 0;
    detail::walk(r, [&](std::string_view, auto& m, std::size_t memory, std::size_t) { end = memory + sizeof(m); });
    return end;
}
template <class R>
consteval std::size_t packedSizeOf()
{
    R r{};
    std::size_t end = 0;
    detail::walk(r, [&](std::string_view, auto& m, std::size_t, std::size_t file) { end = file + sizeof(m); });
    return end;
}

// Number of elements of the member named `name` (0: no such member).
template <class R>
consteval std::size_t countOf(std::string_view name)
{
    R r{};
    std::size_t n = 0;
    detail::walk(r, [&](std::string_view n2, auto& m, std::size_t, std::size_t) {
        if (n2 == name)
            n = detail::ArrayTraits<std::remove_cvref_t<decltype(m)>>::count;
    });
    return n;
}

// Memory offset of the member named `name`; nothing when the record has no such member.
template <class R>
consteval std::optional<std::size_t> offsetByName(std::string_view name)
{
    R r{};
    std::optional<std::size_t> at;
    detail::walk(r, [&](std::string_view n, auto&, std::size_t memory, std::size_t) {
        if (n == name)
            at = memory;
    });
    return at;
}

// One scalar of a record as the tables describe it: arrays are listed element by element, each
// under the array's name.
struct FieldInfo {
    std::string_view name;
    FieldType type;
    std::size_t fileOffset;
    std::size_t memoryOffset;
};

// The scalars of a record from byte `from` of the file layout on (the head stays out of it), in
// order; N must be their number.
template <class R, std::size_t N>
consteval std::array<FieldInfo, N> scalarsOf(std::size_t from)
{
    std::array<FieldInfo, N> out{};
    std::size_t n = 0;
    R r{};
    detail::walk(r, [&](std::string_view name, auto& m, std::size_t memory, std::size_t file) {
        using Traits = detail::ArrayTraits<std::remove_cvref_t<decltype(m)>>;
        using E = typename Traits::Element;
        if (file < from || fieldTypeOf<E>() == FieldType::Bytes)
            return;
        for (std::size_t i = 0; i < Traits::count; ++i)
            out[n++] = {name, fieldTypeOf<E>(), file + i * sizeof(E), memory + i * sizeof(E)};
    });
    if (n != N)
        throw std::logic_error("wrong scalar count");
    return out;
}
template <class R>
consteval std::size_t scalarCountOf(std::size_t from)
{
    std::size_t n = 0;
    R r{};
    detail::walk(r, [&](std::string_view, auto& m, std::size_t, std::size_t file) {
        using Traits = detail::ArrayTraits<std::remove_cvref_t<decltype(m)>>;
        if (file >= from && fieldTypeOf<typename Traits::Element>() != FieldType::Bytes)
            n += Traits::count;
    });
    return n;
}

} // namespace dcs::runfile

// Checks at compile time where a record member stands in the packed layout of the file.
#define DCS_FILE_AT(member, offset) \
    static_assert(::dcs::runfile::fileOffsetOf<&member>() == (offset), #member " is not where the file keeps it")
// Checks at compile time where a record member stands in memory.
#define DCS_MEMORY_AT(member, offset) \
    static_assert(::dcs::runfile::field<&member>.at == (offset), #member " is not where the tables keep it")
