// Face parts shared by math and nonlinear blocks.
#include "diagram/blocks/math/math_faces.h"

namespace dcs::diagram {

void DrawTwoInputPinNames(const BlockFace& face)
{
    face.Text(8, {5, 13}, "AI1");
    face.Text(8, {5, 28}, "AI2");
    face.Text(8, {35, 17}, "AO");
}

void DrawCharacteristic(const BlockFace& face, std::initializer_list<std::initializer_list<FaceOffset>> curve)
{
    face.Lines({{7, 15}, {34, 15}});
    face.Lines({{20, 6}, {20, 25}});
    // Each piece is a polyline of its own, so a curve with a jump shows no joining line.
    for (const auto& piece : curve)
        face.Lines(piece);
    // Both heads end where they began, which closes the triangle.
    face.Lines({{20, 6}, {18, 8}, {22, 8}, {20, 6}});
    face.Lines({{34, 15}, {32, 13}, {32, 17}, {34, 15}});
}

} // namespace dcs::diagram
