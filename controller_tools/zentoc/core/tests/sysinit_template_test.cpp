// The template edit: whole lines of any length, every kind of line end, the first "dpu0" of a line,
// each line closed by one carriage return; the file steps around it.
#include "controller_tools/zentoc/core/sysinit_template.h"
#include "controller_tools/zentoc/core/tests/zentoc_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace dcs::zentoc;

TEST(SysinitTemplate, LinesEditedAndEndedByOneCarriageReturn)
{
    const std::string longLine(200, 'x');
    const struct {
        std::string in;
        int value;
        std::string out;
    } cases[] = {
        {"hostname dpu0\r\nip 10.0.0.1\r\n", 5, "hostname dpu5\rip 10.0.0.1\r"},
        {"a dpu0 dpu0\n", 5, "a dpu5 dpu0\r"},                  // first occurrence only
        {"dpu0\rdpu0\r", 7, "dpu7\rdpu7\r"},                    // CR-only line ends
        {"dpu0 last line without end", 5, "dpu5 last line without end\r"},
        {"a\n\nb\r\n", 5, "a\r\rb\r"},                          // empty lines kept
        {"dpu1 dpu00\n", 12, "dpu1 dpu10\r"},                   // first digit of the value
        {longLine + "dpu0\n" + longLine + "\n", 3, longLine + "dpu3\r" + longLine + "\r"},
        {"", 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editSysinitTemplate(c.in, c.value), c.out) << c.in;
}

TEST(SysinitTemplate, FileReplacedWholeMissingTemplateNamed)
{
    fixture::Plant plant(false);
    fixture::RecordingLog log;
    ASSERT_TRUE(makeSysinitFromTemplate(plant.work(), 5, 1, log));
    EXPECT_EQ(fixture::readText(plant.dpu("sysinit.1")), "hostname dpu5\rip 10.0.0.1\rrole dpu5 dpu0\r");
    EXPECT_FALSE(std::filesystem::exists(plant.dpu("temp")));
    EXPECT_TRUE(log.shown.empty());

    EXPECT_FALSE(makeSysinitFromTemplate(plant.work(), 5, 2, log));
    EXPECT_EQ(log.shown, (std::vector<std::string>{"找不到" + (plant.work() / "DPU/tsysinit.2").string()}));
    EXPECT_EQ(fixture::readText(plant.dpu("sysinit.2")), "sysinit 2 dpu0\r") << "left as it was";
}

} // namespace
