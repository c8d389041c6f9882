// The block lookup of page 223 in a faceplate file that the diagram compiler wrote for station 3:
// a device drive and an extended device drive found by their sequence numbers, a block that is
// not there, a missing file and a file cut short.
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/testing/compile_fixture.h"
#include "graphics/faceplate/faceplate_lookup.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

TEST(FaceplateLookup, BlocksOfACompiledStation)
{
    diagram::CDovoDoc doc;
    doc.m_station = 3;
    diagram::DiagramBuilder b(doc);
    b.Place<diagram::CControlDevice>(1, 400, -100, 70, 140);
    auto& extended = b.Place<diagram::CControlDeviceEx>(2, 600, -100, 70, 140);
    auto& device = b.Place<diagram::CControlDevice>(2, 200, -100, 70, 140);
    diagram::test::Compiler compile;
    ASSERT_TRUE(compile(doc).ok) << (compile.sink.shown.empty() ? "" : compile.sink.shown.back().text);
    const auto root = compile.project.root;
    ASSERT_TRUE(std::filesystem::exists(compile.project.fbd("graph_3.fbd")));

    int page = 9, pageBlock = 9;
    EXPECT_EQ(LookUpBlockInDiagram(root, 3, device.rectCount, page, pageBlock), lookup_result::Found);
    EXPECT_EQ(page, device.m_page);
    EXPECT_EQ(pageBlock, device.m_blockNumber);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(LookUpBlockInDiagram(root, 3, extended.rectCount, page, pageBlock), lookup_result::Found);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(pageBlock, extended.m_blockNumber);

    EXPECT_EQ(LookUpBlockInDiagram(root, 3, 999, page, pageBlock), lookup_result::NotFound);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(pageBlock, 0);

    page = pageBlock = 5;
    EXPECT_EQ(LookUpBlockInDiagram(root, 4, device.rectCount, page, pageBlock), lookup_result::NoFile);
    EXPECT_EQ(page, 5) << "a missing file keeps what the page showed";

    // Cut short anywhere in the last record: reported, nothing read beyond the end.
    const Bytes whole = readFile(compile.project.fbd("graph_3.fbd"));
    for (const std::size_t cut : {std::size_t{1}, std::size_t{3}, whole.size() / 2}) {
        const Bytes part(whole.begin(), whole.end() - static_cast<long>(cut));
        writeFileAtomic(compile.project.fbd("graph_3.fbd"), ByteView(part));
        std::string error;
        page = pageBlock = 5;
        EXPECT_EQ(LookUpBlockInDiagram(root, 3, device.rectCount, page, pageBlock, &error), lookup_result::Damaged);
        EXPECT_NE(error.find("graph_3.fbd"), std::string::npos) << error;
        EXPECT_EQ(page, 5);
    }
}

} // namespace
} // namespace dcs::graphics
