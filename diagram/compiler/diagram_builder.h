// Building a diagram in code, as the drawing tools would: blocks placed on a page with the next
// sequence number and block number, lines drawn from an output pin to an input pin, every number
// taken from the document's own allocators (or counted on by the builder, for large diagrams).
// Used by the sample-project tool, the tests and the benchmark.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/model/pin_geometry.h"
#include "diagram/model/qv_line.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace dcs::diagram {

class DiagramBuilder {
public:
    enum class Numbering {
        // Every number from the document's allocators, which look at every object each time.
        FromDocument,
        // The builder counts on from the highest numbers the document holds when the builder is
        // made, with the same results as long as nothing else adds to the document meanwhile:
        // diagrams of tens of thousands of blocks are built in linear time.
        Counted,
    };

    // Continues the numbering of what the document holds. A block or line whose number would not
    // fit the diagram file is refused with std::runtime_error (kMsgNumberError); the document
    // stays as it was.
    explicit DiagramBuilder(CDovoDoc& doc, Numbering numbering = Numbering::FromDocument);

    // A block of class T with its lower right corner at (x, y) on the page, the size of its kind.
    template <class T>
    T& Place(int page, int x, int y, int width = 30, int height = 30)
    {
        auto block = std::make_shared<T>(CRect{x - width, y + height, x, y});
        T& ref = *block;
        Adopt(block, page);
        return ref;
    }

    // A block built elsewhere (CreateBlock), placed on the page like the others.
    CQvObj& Add(std::shared_ptr<CQvObj> block, int page)
    {
        CQvObj& ref = *block;
        Adopt(std::move(block), page);
        return ref;
    }

    // A line from output `fromPin` (from 1, analog outputs first) of `from` to input `toPin`
    // (from 1) of `to`; both on the same page.
    CQvLine& Wire(const CQvObj& from, int fromPin, CQvObj& to, int toPin);

    CDovoDoc& Document() { return m_doc; }

private:
    void Adopt(std::shared_ptr<CQvObj> block, int page);
    std::optional<int> NextBlockNumber(int page);
    std::optional<int> NextSequenceNumber();
    std::optional<int> NextLineNumber();

    // The highest numbers in use, while the builder counts them.
    struct Counters {
        int sequence = 0;
        int line = 0;
        std::unordered_map<int, int> blockOnPage;
    };

    CDovoDoc& m_doc;
    std::optional<Counters> m_counted;
};

} // namespace dcs::diagram
