// Pages of block faces for people to look at: the face of every block class of the editor as the
// view draws it at 200 %, tags, sequence numbers and captions shown, one page per group of
// families.
#pragma once

#include "diagram/model/diagram_classes.h"

#include <QImage>

#include <span>
#include <string>
#include <vector>

namespace dcs::render {

// One page: its picture's name and the families whose classes it shows, each beginning a row.
struct FacesPage {
    const char* name;
    std::vector<std::span<const diagram::DiagramClass>> families;
};

// The pages, together showing every block class of the editor.
std::vector<FacesPage> FacesPages();

// A page drawn, with the run-time class names of the faces on it in drawing order.
struct FacesPicture {
    QImage image;
    std::vector<std::string> classes;
};
FacesPicture DrawFacesPage(const FacesPage& page);

} // namespace dcs::render
