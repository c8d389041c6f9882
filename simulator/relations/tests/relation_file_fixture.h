// Relation table files composed byte by byte from the file layout, independently of the writer.
// Which optional fields a fixture holds is set by hand, as each version branch has them.
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dcs::simulator::testing {

// One relation as it goes into the list; the letters are written unchecked, so a fixture can also
// hold kinds or types that are not valid.
struct FixtureRelation {
    std::string dcsName; // GBK bytes
    std::string simName; // GBK bytes
    char direction = '>';
    char dcsKind = 'a';
    char simType = 'A';
    std::int32_t dcsNumber = -1;
    std::int32_t simIndex = -1;
};

struct RelationFileFixture {
    std::string path = "C:\\KR7700\\RDB_E.rdb";
    std::int32_t first = 2005531;          // the integer after the path
    // When unset, nothing is written, not even a zero. With the default `first` it has to be set,
    // or a reader takes the DI count for the AI count.
    std::optional<std::int32_t> aiCount;   // written after the version word
    std::int32_t di = 0, rt = 0, tc = 0;
    // Unset counts are written as 0, and both are left out when outputLists is false.
    std::optional<std::int32_t> ao, dout;  // AO and DO counts (with the output lists)
    // Pairs of simulator point index, which must be below 50000, and value; the other points are
    // 0.
    std::vector<std::pair<std::size_t, std::int32_t>> analogHasInput, digitalHasInput, analogOutputCount,
        digitalOutputCount;
    // Separate from outputLists because version 2004625 has the lists without these arrays.
    bool outputCountArrays = true;
    bool outputLists = true;
    // Short lists are filled up with -1 to 10000 entries; anything beyond that is not written.
    std::vector<std::int32_t> aiList, diList, rtList, tcList, aoList, doList;
    std::vector<FixtureRelation> relations;
    // Tags of the list's elements instead of objects: a null (0x0000) or a reference to an object
    // read before (its index).
    std::vector<std::pair<std::size_t, std::uint16_t>> tagsInsteadOfObjects;
    std::optional<std::array<std::uint32_t, 16>> colours;

    Bytes bytes() const
    {
        ByteWriter w;
        const auto string = [&w](const std::string& s) {
            // The length goes into a single byte, so strings must be short: one of 256 bytes would
            // be written with length 0.
            w.u8(static_cast<std::uint8_t>(s.size()));
            for (char c : s)
                w.u8(static_cast<std::uint8_t>(c));
        };
        const auto array = [&w](const std::vector<std::pair<std::size_t, std::int32_t>>& set) {
            std::vector<std::int32_t> a(50000, 0);
            for (const auto& [i, v] : set)
                a[i] = v;
            for (auto v : a)
                w.i32(v);
        };
        const auto entry = [](const std::vector<std::int32_t>& list, std::size_t i) {
            return i < list.size() ? list[i] : -1;
        };
        string(path);
        w.i32(first);
        if (aiCount)
            w.i32(*aiCount);
        w.i32(di);
        w.i32(rt);
        w.i32(tc);
        if (outputLists) {
            w.i32(ao.value_or(0));
            w.i32(dout.value_or(0));
        }
        array(analogHasInput);
        array(digitalHasInput);
        if (outputCountArrays) {
            array(analogOutputCount);
            array(digitalOutputCount);
        }
        for (std::size_t i = 0; i < 10000; ++i) {
            w.i32(entry(aiList, i));
            w.i32(entry(diList, i));
            w.i32(entry(rtList, i));
            w.i32(entry(tcList, i));
        }
        if (outputLists)
            for (std::size_t i = 0; i < 10000; ++i) {
                w.i32(entry(aoList, i));
                w.i32(entry(doList, i));
            }
        // Objects and bare tags both count as elements of the list.
        w.u16(static_cast<std::uint16_t>(relations.size() + tagsInsteadOfObjects.size()));
        bool classWritten = false;
        std::size_t element = 0;
        // Writes the tags due at the current position. As `element` moves on inside the loop, tags
        // for positions 1 and 2 both go out before the second relation, provided they are given in
        // ascending order.
        const auto tags = [&] {
            for (const auto& [at, tag] : tagsInsteadOfObjects)
                if (at == element) {
                    w.u16(tag);
                    ++element;
                }
        };
        for (const auto& r : relations) {
            tags();
            // Only the first object carries the class description: the new class mark, a 1, the
            // name's length of 17 and the name without a closing zero. Later objects name the
            // class by 0x8001, the high bit with class index 1.
            if (!classWritten) {
                w.u16(0xFFFF);
                w.u16(1);
                w.u16(17);
                for (char c : std::string("CRelationshipItem"))
                    w.u8(static_cast<std::uint8_t>(c));
                classWritten = true;
            } else {
                w.u16(0x8001);
            }
            string(r.dcsName);
            string(r.simName);
            w.u8(static_cast<std::uint8_t>(r.direction));
            w.u8(static_cast<std::uint8_t>(r.dcsKind));
            w.u8(static_cast<std::uint8_t>(r.simType));
            w.i32(r.dcsNumber);
            w.i32(r.simIndex);
            ++element;
        }
        // Tags placed behind the last relation would otherwise be counted but not written.
        tags();
        // Left unset for versions up to 2005530, whose files end with the relation list.
        if (colours)
            for (auto c : *colours)
                w.u32(c);
        return w.take();
    }
};

} // namespace dcs::simulator::testing
