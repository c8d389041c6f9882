/*
 * Checks a log that writes to a stream by comparing the text gathered in a string stream. A
 * caption goes before the message with a colon, a question is logged in the same form and answered
 * at once from the configured default, and lines written by several threads must not mix. The log
 * gets its stream by pointer, so each test declares the stream first and it outlives the log.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

namespace {

TEST(StreamLog, OneLinePerMessageWithItsCaption)
{
    std::ostringstream out;
    dcs::StreamLog log(&out);
    log.message("复制数据库文件出错");
    log.Show({"经过 3 次努力，编译成功!", "恭喜!恭喜!", dcs::MessageKind::Information});
    EXPECT_EQ(out.str(), "复制数据库文件出错\n恭喜!恭喜!: 经过 3 次努力，编译成功!\n");
}

TEST(StreamLog, QuestionsAreShownAndAnsweredWithTheDefault)
{
    using dcs::Answer;
    using dcs::Buttons;
    std::ostringstream out;
    dcs::StreamLog log(&out);
    const dcs::Message q{"3号站正在进行组态，是否以只读方式打开?", "DOVO图组态", dcs::MessageKind::Question};
    // No default configured: the declining button.
    EXPECT_EQ(log.Ask(q, Buttons::YesNo), Answer::No);
    EXPECT_EQ(log.Ask(q, Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(log.Ask(q, Buttons::OkCancel), Answer::Cancel);
    // With a single button there is nothing to decline with, so that button is the answer.
    EXPECT_EQ(log.Ask(q, Buttons::Ok), Answer::Ok);
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "DOVO图组态: 3号站正在进行组态，是否以只读方式打开?");

    dcs::StreamLog yes(&out, Answer::Yes);
    EXPECT_EQ(yes.Ask(q, Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(yes.Ask(q, Buttons::YesNoCancel), Answer::Yes);
    EXPECT_EQ(yes.Ask(q, Buttons::OkCancel), Answer::Cancel) << "Yes is not offered";
    yes.setDefaultAnswer(Answer::Ok);
    EXPECT_EQ(yes.Ask(q, Buttons::OkCancel), Answer::Ok);
}

TEST(StreamLog, LinesFromSeveralThreadsStayWhole)
{
    std::ostringstream out;
    dcs::StreamLog log(&out);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log] {
            for (int i = 0; i < 200; ++i)
                log.message("abcdefghij");
        });
    // The stream has no lock of its own, so its text is read only after all writers have ended.
    for (auto& t : threads)
        t.join();
    std::istringstream in(out.str());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(line, "abcdefghij");
        ++n;
    }
    // 4 threads times 200 messages: a torn line fails the comparison above, a lost one fails this
    // count.
    EXPECT_EQ(n, 800);
}

} // namespace
