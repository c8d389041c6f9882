// A station program's event loop and its end: a stop closes the frame at once, but not under a
// handler whose dialog is open (a question of a held press's repeat tick) or that waits in an event
// loop of its own (a press waiting for its delivery): that handler goes on with its frame, a dialog
// it opens then returns at once, and the frame closes after the loop.
#include "platform/process/testing/held_stop_signal.h"
#include "station/ui/orderly_close.h"

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace dcs::station {
namespace {

// A main window that deletes itself on close, as the stations' frames do, and counts its closes.
class Frame : public QWidget {
public:
    Frame() { setAttribute(Qt::WA_DeleteOnClose); }
    int* closes = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++*closes;
        QWidget::closeEvent(e);
    }
};

// A frame shown, its closes counted, the stop signals held as a program's main holds them first.
struct OrderlyClose : ::testing::Test {
    // Given back for the tests after this one.
    const dcs::processtest::SavedStopSignals savedStopSignals;
    OrderlyClose()
    {
        dcs::ui::holdStopSignals();
        frame->closes = &closes;
        frame->show();
    }
    int closes = 0;
    Frame* frame = new Frame;
    QPointer<QWidget> alive{frame};
};

TEST_F(OrderlyClose, AStopClosesTheFrame)
{
    QTimer::singleShot(0, frame, [] { std::raise(SIGTERM); });
    EXPECT_EQ(RunUntilClosedOrStopped(*frame), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(alive.isNull()) << "the frame deleted itself on its close";
}

TEST_F(OrderlyClose, AStopWhileAHandlersDialogIsOpenClosesTheFrameAfterTheHandler)
{
    bool frameLivedThroughTheDialog = false;
    int closesSeenByTheHandler = -1;
    qint64 secondDialogMs = -1;
    // A tick of the frame asks a question; the stop comes while the question is open.
    QTimer::singleShot(0, frame, [&] {
        QDialog question(frame);
        QTimer::singleShot(0, &question, [] { std::raise(SIGTERM); });
        question.exec();
        frameLivedThroughTheDialog = !alive.isNull();
        closesSeenByTheHandler = closes;
        QDialog next(frame);
        QElapsedTimer clock;
        clock.start();
        next.exec();
        secondDialogMs = clock.elapsed();
    });
    EXPECT_EQ(RunUntilClosedOrStopped(*frame), 0);
    EXPECT_TRUE(frameLivedThroughTheDialog);
    EXPECT_EQ(closesSeenByTheHandler, 0) << "the frame was closed under the handler";
    EXPECT_GE(secondDialogMs, 0);
    EXPECT_LT(secondDialogMs, 1000) << "a dialog after the stop returns at once";
    EXPECT_EQ(closes, 1) << "the frame's close path ran after the loop";
    delete alive.data(); // its owner's part: a frame closed after the loop is deleted by its owner
}

// A press handler waits for its delivery in a loop that takes no input and no socket notifier, as
// the command road's thread waiter does: the stop that still comes through it (the glib dispatcher
// lets the stop pipe's notifier through) closes the frame once the handler has returned.
TEST_F(OrderlyClose, AStopWhileAHandlerWaitsInItsOwnLoopClosesTheFrameAfterTheHandler)
{
    bool frameLivedThroughTheWait = false;
    int closesSeenByTheHandler = -1;
    QTimer::singleShot(0, frame, [&] {
        QEventLoop wait;
        QTimer::singleShot(0, &wait, [] { std::raise(SIGTERM); });
        QTimer::singleShot(2000, &wait, [&wait] { wait.quit(); }); // the delivery's end
        wait.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        frameLivedThroughTheWait = !alive.isNull();
        closesSeenByTheHandler = closes;
    });
    EXPECT_EQ(RunUntilClosedOrStopped(*frame), 0);
    EXPECT_TRUE(frameLivedThroughTheWait);
    EXPECT_EQ(closesSeenByTheHandler, 0) << "the frame was closed under the handler";
    EXPECT_EQ(closes, 1) << "the frame's close path ran after the loop";
    delete alive.data();
}

} // namespace
} // namespace dcs::station
