// The faceplate file read back with the block classes: every control block the compiler wrote, in
// document order, the extended device drive included; a damaged or missing file.
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/compiler/faceplate_file.h"
#include "diagram/testing/compile_fixture.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

namespace dcs::diagram {
namespace {

TEST(FaceplateFile, ReadsEveryBlockTheCompilerWrote)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& device = b.Place<CControlDevice>(1, 400, -100, 70, 140);
    b.Place<CControlDeviceEx>(1, 600, -100, 70, 140);
    b.Place<CControlSetpoint>(2, 200, -100);
    b.Place<CControlPid>(2, 400, -100, 70, 190);
    device.rectCount = 7;
    test::Compiler compile;
    ASSERT_TRUE(compile(doc).ok) << (compile.sink.shown.empty() ? "" : compile.sink.shown.back().text);

    const FaceplateFile f = ReadFaceplateFile(compile.project.fbd("graph_1.fbd"));
    ASSERT_EQ(f.status, FaceplateFile::Status::Read) << f.error;
    ASSERT_EQ(f.blocks.size(), 4u);
    const int codes[] = {93, 106, 58, 55};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.blocks[i]->m_typeCode, codes[i]) << i;
    EXPECT_EQ(f.blocks[0]->rectCount, 7);
    EXPECT_NE(dynamic_cast<CControlDeviceEx*>(f.blocks[1].get()), nullptr);

    // A short file is damage with the file's name; a missing file is not found.
    Bytes bytes = readFile(compile.project.fbd("graph_1.fbd"));
    bytes.resize(bytes.size() - 3);
    const FaceplateFile cut = ParseFaceplateFile(bytes, "graph_1.fbd");
    EXPECT_EQ(cut.status, FaceplateFile::Status::Damaged);
    EXPECT_TRUE(cut.blocks.empty());
    EXPECT_NE(cut.error.find("graph_1.fbd"), std::string::npos) << cut.error;
    EXPECT_EQ(ReadFaceplateFile(compile.project.fbd("graph_9.fbd")).status, FaceplateFile::Status::NotFound);
    EXPECT_EQ(ParseFaceplateFile(Bytes{0, 0}).status, FaceplateFile::Status::Read) << "an empty list";
}

} // namespace
} // namespace dcs::diagram
