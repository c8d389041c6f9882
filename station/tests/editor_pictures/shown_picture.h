// A picture file shown by an operator station through its own picture loading and view: Turvel's
// view, or a PelmonB picture window, each over its own copy of the file, 1000 x 800 picture units
// at one pixel each. The test sets the points of station 1 (numbers 1 to 8 of every kind), lets the
// view's display tick run and reads the window's pixels.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/bytes/bytes.h"
#include "platform/draw/geometry.h"
#include "pointdb/point_database.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::station::seam {

// The points 1 to 8 of every kind on process station 1, tagged "AI-1" ... "TM-8".
PointDatabase StationOnePoints();

inline constexpr int kShownWidth = 1000, kShownHeight = 800;

class ShownAtStation {
public:
    virtual ~ShownAtStation() = default;
    virtual std::string Name() const = 0;
    // A file of the station's picture library ("GraphLib" below its program folder).
    virtual void AddLibraryFile(const std::string& name, const Bytes& bytes) = 0;
    // Another picture file in the station's picture folder (a pop-up window).
    virtual void AddPicture(const std::string& name, const std::filesystem::path& file) = 0;
    // Opens the picture file and paints it whole.
    virtual void Open(const std::filesystem::path& picture) = 0;
    // The live value of an analog point, the state of a digital one.
    virtual void SetValue(int kind, int number, double value) = 0;
    // Whether the point's last alarm has been acknowledged (true for every point at first).
    virtual void SetAcknowledged(int kind, int number, bool acknowledged) = 0;
    // The window's full paint (as when it is uncovered).
    virtual void Repaint() = 0;
    // One display tick; the window as it shows then.
    virtual QImage Tick() = 0;
    // A left click at a picture point, by an operator of level 3 (the station's controller
    // answers on network A).
    virtual void Click(CPoint at) = 0;
    // The sizes of the pop-up picture windows the view has opened, in order.
    virtual std::vector<QSize> OpenedWindows() = 0;
    // The command frames sent to the controllers, in order; none where the station sends them
    // over the network itself (PelmonB).
    virtual std::optional<std::vector<Bytes>> SentFrames() = 0;
    // The objects of the open picture as the station read them.
    virtual const graphics::DrawObjectList& Objects() = 0;
};

std::unique_ptr<ShownAtStation> ShownAtTurvel();
std::unique_ptr<ShownAtStation> ShownAtPelmonB();

// The colour of a pixel of the window, as the pictures' colours are written.
Color PixelAt(const QImage& image, CPoint at);

} // namespace dcs::station::seam
