// Fuzz entry for the archive reader: primitives, strings, counts and object references.
#include "platform/archive/archive.h"

#include <cstdint>

namespace {

class Leaf : public dcs::CObject {
    DCS_DECLARE_SERIAL(Leaf)
public:
    void Serialize(dcs::CArchive& ar) override { ar.ExchangeAll(i, d, s, t); }
    std::int32_t i = 0;
    double d = 0;
    std::string s;
    dcs::CTime t;
};
DCS_IMPLEMENT_SERIAL(Leaf, nullptr, 0)

class Node : public dcs::CObject {
    DCS_DECLARE_SERIAL(Node)
public:
    void Serialize(dcs::CArchive& ar) override { children.Serialize(ar); }
    // Typed on the base class, so the input can put Leaf objects, further Nodes and back
    // references inside a Node.
    dcs::CTypedObList<dcs::CObject> children;
};
DCS_IMPLEMENT_SERIAL(Node, nullptr, 0)
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static dcs::ClassRegistry reg = [] {
        dcs::ClassRegistry r;
        r.add(DCS_RUNTIME_CLASS(Leaf));
        r.add(DCS_RUNTIME_CLASS(Node));
        return r;
    }();
    // ArchiveError is the expected answer to damaged input and ends the run normally; another
    // exception type would escape and be reported.
    try {
        dcs::CArchive ar(dcs::ByteView(data, size), &reg, "fuzz");
        // Both results are dropped; the list starts where the count ended and reads a count of its
        // own.
        ar.ReadString();
        ar.ReadCount();
        dcs::CTypedObList<dcs::CObject> list;
        list.Serialize(ar);
    } catch (const dcs::ArchiveError&) {
    }
    return 0;
}
