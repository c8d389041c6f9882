// CHot (type code 25): the invisible click area of a picture. The operator stations turn a click
// inside it into its action; the editor draws its frame so that it can be seen and selected, and
// edits it on page 223 alone in the sheet "热点属性".
#pragma once

#include "graphics/model/clickable.h"

namespace dcs::graphics {

class CHot : public ClickableObject {
    DCS_DECLARE_SERIAL(CHot)
public:
    CHot();
    // The drawing tool's constructor: the dragged rectangle and the view's foreground colour.
    CHot(const CRect& rect, Color frameColour);

    void Serialize(CArchive& ar) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    Color frameColour = 0;
};

} // namespace dcs::graphics
