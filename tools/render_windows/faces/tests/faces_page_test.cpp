// The pages of faces that people look at show the face of every block class of the editor, once.
#include "diagram/blocks/registry/block_classes.h"
#include "tools/render_windows/faces/faces_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dcs::render {
namespace {

TEST(FacesPages, ShowEveryBlockClassOnce)
{
    std::multiset<std::string> shown;
    for (const FacesPage& page : FacesPages()) {
        SCOPED_TRACE(page.name);
        const FacesPicture picture = DrawFacesPage(page);
        EXPECT_FALSE(picture.image.isNull());
        shown.insert(picture.classes.begin(), picture.classes.end());
    }
    std::multiset<std::string> every;
    for (const diagram::DiagramClass& c : diagram::BlockClasses())
        every.insert(c.cls->m_lpszClassName);
    EXPECT_EQ(shown, every);
}

} // namespace
} // namespace dcs::render
