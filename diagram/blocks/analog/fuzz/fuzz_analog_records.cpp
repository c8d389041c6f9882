// Feeds outside bytes to the readers of the analog blocks: the run-record upload, the stored
// record of the diagram file and the number-list parser. The first byte picks the block class,
// the second the reader; the rest is the input.
#include "diagram/blocks/analog/analog_classes.h"
#include "diagram/blocks/common/parse_number_list.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/qv_obj.h"

#include <cstdint>
#include <memory>
#include <string_view>

using namespace dcs;
using namespace dcs::diagram;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto classes = AnalogBlockClasses();
    const DiagramClass& cls = classes[data[0] % classes.size()];
    const ByteView input(data + 2, size - 2);
    switch (data[1] % 3) {
    case 0: {
        std::unique_ptr<CQvObj> block(cls.createFromRect(CRect{0, 0, 60, -100}));
        CArchive ar(input, nullptr, "fuzz");
        try {
            block->ReadRunRecord(ar);
        } catch (const ArchiveError&) {
        }
        break;
    }
    case 1: {
        std::unique_ptr<CObject> obj(cls.cls->m_pfnCreateObject());
        CArchive ar(input, &CDovoDoc::Classes(), "fuzz");
        try {
            obj->Serialize(ar);
            // A loaded block writes its records and copies itself without reading past its arrays.
            auto* block = static_cast<CQvObj*>(obj.get());
            CArchive out;
            block->WriteRunRecord(out);
            block->Clone(nullptr);
        } catch (const ArchiveError&) {
        }
        break;
    }
    default: {
        double values[20];
        int count = 0;
        ParseNumberList(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), values, count);
        break;
    }
    }
    return 0;
}
