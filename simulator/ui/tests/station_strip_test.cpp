// The station strip of the main frame fed by a fake controller on loopback: station status
// datagrams (UDP 2672) make a station online, controller status datagrams (UDP 3333) lay its
// status words and its run state over it; pixels sampled from the drawn strip show them, and a
// station that falls silent turns red after seven seconds.
#include "platform/net/net.h"
#include "protocol/controller_status_datagram.h"
#include "simulator/station_strip/station_strip.h"
#include "simulator/ui/tests/frame_fixture.h"

#include <QImage>

namespace dcs::simulator {
namespace {

using testing::FrameFixture;

// A station report (kind 1, value 2) in one piece of the station status datagram.
Bytes stationStatus(std::int32_t station)
{
    ByteWriter w;
    w.i32(7657);
    w.i32(station);
    w.i32(1); // one piece
    w.i32(0); // the first
    w.i32(1); // a station report
    w.i32(2);
    for (int i = 0; i < 4; ++i)
        w.i32(0);
    w.i32(1215); // the trailer
    return w.take();
}

Bytes controllerStatus(std::int32_t station, bool run, bool word1)
{
    protocol::ControllerStatusPacket p;
    p.station = station;
    p.run = run;
    p.snapshotSaving = word1;
    Bytes out;
    protocol::encodeControllerStatusPacket(out, p);
    return out;
}

class StationStripTest : public FrameFixture {
protected:
    void SetUp() override
    {
        SessionPorts ports = anyPorts();
        ports.stations = {}; // 2672 and 3333
        start({}, ports);
    }
    QRgb pixel(int square, QPoint offset)
    {
        ui::StationStrip* strip = frame->stationStrip();
        const QImage image = strip->grab().toImage();
        const QRect r = strip->square(square);
        return image.pixel(r.topLeft() + offset) & 0xFFFFFF;
    }
    // Waits until the strip's pixel shows `colour`, sending the datagrams of `send` meanwhile.
    bool waitFor(int square, QPoint offset, QRgb colour, const std::function<void()>& send = {})
    {
        return QTest::qWaitFor(
            [&] {
                if (send)
                    send();
                return pixel(square, offset) == (colour & 0xFFFFFF);
            },
            20000);
    }

    UdpSocket sender = UdpSocket::sender();
};

TEST_F(StationStripTest, OnlineOfflineWordLayersAndRunState)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->monitor().stationStatusPort() == 2672; }, 10000));
    ASSERT_EQ(session->stationNumbers(), (std::vector<std::int32_t>{3, 1, 60}));
    ui::StationStrip* strip = frame->stationStrip();
    ASSERT_TRUE(strip && strip->isVisible());
    const QRect sq = strip->square(1);
    ASSERT_GE(sq.width(), 12);
    const QPoint fill(2, 2), frameCorner(0, 0), ellipse(sq.width() / 2 - 4, sq.height() / 2);

    const Endpoint stationPort{0x7F000001, 2672};
    const Endpoint controllerPort{0x7F000001, 3333};
    const auto running = [&] {
        sender.sendTo(stationPort, stationStatus(1));
        sender.sendTo(controllerPort, controllerStatus(1, true, true));
    };
    EXPECT_TRUE(waitFor(1, fill, qRgb(192, 192, 0), running)) << "status word 1's layer over the online station";
    EXPECT_EQ(pixel(1, frameCorner), qRgb(255, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(1, ellipse), qRgb(0, 192, 0) & 0xFFFFFF) << "the run-state ellipse: running";
    EXPECT_EQ(pixel(0, fill), qRgb(192, 0, 0) & 0xFFFFFF) << "station 3 never reported: offline";
    EXPECT_EQ(pixel(0, frameCorner), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(2, fill), qRgb(192, 0, 0) & 0xFFFFFF);

    const auto frozen = [&] {
        sender.sendTo(stationPort, stationStatus(1));
        sender.sendTo(controllerPort, controllerStatus(1, false, false));
    };
    EXPECT_TRUE(waitFor(1, fill, qRgb(0, 192, 0), frozen)) << "online without fresh status words";
    EXPECT_EQ(pixel(1, frameCorner), qRgb(0, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(1, ellipse), qRgb(192, 0, 192) & 0xFFFFFF) << "the run-state ellipse: frozen";

    // Silent from now on: red after seven seconds of ageing.
    EXPECT_TRUE(waitFor(1, fill, qRgb(192, 0, 0)));
}

TEST(StationStrip, GeometryScalesWithItsHeight)
{
    ui::StationStrip strip;
    strip.resize(400, 24);
    EXPECT_EQ(strip.square(0), QRect(26, 3, 18, 18)) << "a caption's measures at the caption's height";
    EXPECT_EQ(strip.square(2), QRect(26 + 36, 3, 18, 18)) << "the squares follow without gap";
    strip.resize(400, 48);
    EXPECT_EQ(strip.square(1), QRect(52 + 36, 6, 36, 36));
}

} // namespace
} // namespace dcs::simulator
