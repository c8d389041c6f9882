// One message box at a time: what comes while it is open is a numbered line, a question there is
// declined, and the next message after it closes opens a box again.
#include "controller_tools/zalto/core/one_box_log.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace dcs;
using namespace dcs::zalto;

// Boxes whose "loop" runs `whileOpen` (as the requests served from a modal box's loop).
class Boxes : public Log {
public:
    void Show(const Message& message) override
    {
        shown.push_back(message.text);
        whileOpen();
    }
    Answer Ask(const Message& message, Buttons) override
    {
        shown.push_back(message.text);
        whileOpen();
        return Answer::Ok;
    }
    std::vector<std::string> shown;
    std::function<void()> whileOpen = [] {};
};

TEST(OneBoxLog, WhileABoxIsOpenMessagesAreNumberedLinesAndQuestionsDeclined)
{
    Boxes boxes;
    fixture::RecordingLog lines;
    OneBoxLog log(boxes, lines);
    std::vector<Answer> answers;
    boxes.whileOpen = [&] {
        EXPECT_TRUE(log.boxOpen());
        log.Show({"第5号站关闭失败!", {}, MessageKind::Warning});
        log.Show({"第6号站启动失败!", {}, MessageKind::Warning});
        answers.push_back(log.Ask({"确定关闭所有已运行的DPU?", "注意!", MessageKind::Question}, Buttons::OkCancel));
    };
    log.Show({"第4号站关闭失败!", {}, MessageKind::Warning});
    EXPECT_FALSE(log.boxOpen());
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"第4号站关闭失败!"});
    EXPECT_EQ(answers, std::vector<Answer>{Answer::Cancel});
    EXPECT_EQ(lines.shownTexts(),
              (std::vector<std::string>{
                  "Zalto: 第5号站关闭失败! (not shown: a message box is open; 1 message(s) not shown so far)",
                  "Zalto: 第6号站启动失败! (not shown: a message box is open; 2 message(s) not shown so far)",
                  "Zalto: 确定关闭所有已运行的DPU? (not asked, declined: a message box is open; 3 message(s) not "
                  "shown so far)"}));
    EXPECT_EQ(log.notShown(), 3u);

    // Closed: the next message and question open their own box.
    boxes.whileOpen = [] {};
    log.Show({"第7号站关闭失败!", {}, MessageKind::Warning});
    EXPECT_EQ(log.Ask({"确定退出？该操作将关闭所有已运行的DPU?", "注意!", MessageKind::Question}, Buttons::OkCancel),
              Answer::Ok);
    EXPECT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(lines.shown().size(), 3u);
}

} // namespace
