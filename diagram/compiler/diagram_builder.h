// Building a diagram in code, as the drawing tools would: blocks placed on a page with the next
// sequence number and block number, lines drawn from an output pin to an input pin. Used by the
// sample-project tool, the tests and the benchmark.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/model/pin_geometry.h"
#include "diagram/model/qv_line.h"

#include <map>
#include <memory>

namespace dcs::diagram {

class DiagramBuilder {
public:
    // Continues the numbering of what the document holds.
    explicit DiagramBuilder(CDovoDoc& doc);

    // A block of class T with its lower right corner at (x, y) on the page, the size of its kind.
    template <class T>
    T& Place(int page, int x, int y, int width = 30, int height = 30)
    {
        auto block = std::make_shared<T>(CRect{x - width, y + height, x, y});
        T& ref = *block;
        Adopt(block, page);
        return ref;
    }

    // A line from output `fromPin` (from 1, analog outputs first) of `from` to input `toPin`
    // (from 1) of `to`; both on the same page.
    CQvLine& Wire(const CQvObj& from, int fromPin, CQvObj& to, int toPin);

    CDovoDoc& Document() { return m_doc; }

private:
    void Adopt(std::shared_ptr<CQvObj> block, int page);
    CDovoDoc& m_doc;
    int m_nextSequence = 1;
    int m_nextLine = 1;
    std::map<int, int> m_highestBlock; // per page
};

} // namespace dcs::diagram
