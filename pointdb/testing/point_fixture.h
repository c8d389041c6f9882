// A hand-built point database file: 2 CNodeProp, 1 COSNodeProp, 1 CCardProp and one record of
// each point kind, with strings of 0, 254, 255 and 300 bytes and an undecodable GBK byte. The bytes
// are composed here from the record layouts field by field, independently of the archive writer.
#pragma once

#include "platform/archive/archive.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace dcs::testing {

// One stored field value as the records hold it in memory (strings in UTF-8).
using FieldValue = std::variant<std::int32_t, double, std::string, CTime>;

struct PointFixture {
    Bytes bytes;
    // Expected field values of every record, per list in file order (12 lists).
    std::vector<std::vector<std::vector<FieldValue>>> records;
    // Offsets of interesting places in `bytes`.
    std::size_t networkAddressOffset = 0; // the length prefix of the network address
    std::size_t headerStringCountOffset = 0;
    std::size_t secondNodeTagOffset = 0;  // the 0x8001 tag of the second CNodeProp
    std::size_t aiCountOffset = 0;        // the count of the CDataAI list
    std::size_t aiTagOffset = 0;          // the 0xFFFF tag in front of "CDataAI"
    std::size_t rtTagOffset = 0;          // the 0xFFFF tag in front of "CDataRT"
};

const PointFixture& pointFixture();

// Collects the stored fields of a record in stored order.
template <class Record>
std::vector<FieldValue> fieldsOf(Record& r)
{
    std::vector<FieldValue> out;
    r.forEachField([&out](const char*, auto& v) { out.emplace_back(v); });
    return out;
}

} // namespace dcs::testing
