// PelmonB's outline shapes (type codes 3, 5, 7, 9 and 11): the drawing model's hollow rectangle,
// rounded rectangle, ellipse, sector and polygon with PelmonB's device rectangle. Their slot 5 only
// copies the own rectangle into the device rectangle, so that the views' hit tests and repaints
// never move a shape (the model's slot 5 is the editor's paste offset).
#pragma once

#include "graphics/model/hol_ellipse.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

template <class Shape>
class PelmonOutline : public Shape, public PelmonObject {
public:
    void OffsetForPaste() override { deviceRect = this->shapeRect; }
};

class CHollowRect : public PelmonOutline<graphics::CHollowRect> {
    DCS_DECLARE_SERIAL(CHollowRect)
};

class CHolRoundRect : public PelmonOutline<graphics::CHolRoundRect> {
    DCS_DECLARE_SERIAL(CHolRoundRect)
};

class CHolEllipse : public PelmonOutline<graphics::CHolEllipse> {
    DCS_DECLARE_SERIAL(CHolEllipse)
};

class CHolSector : public PelmonOutline<graphics::CHolSector> {
    DCS_DECLARE_SERIAL(CHolSector)
};

class CHolPolygon : public PelmonOutline<graphics::CHolPolygon> {
    DCS_DECLARE_SERIAL(CHolPolygon)
};

} // namespace dcs::station::pelmonb
