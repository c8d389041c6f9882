// The class list of the math and nonlinear blocks.
#include "diagram/blocks/math/math_classes.h"

#include "diagram/blocks/math/math_abs.h"
#include "diagram/blocks/math/math_add.h"
#include "diagram/blocks/math/math_asin.h"
#include "diagram/blocks/math/math_div.h"
#include "diagram/blocks/math/math_exp.h"
#include "diagram/blocks/math/math_maths.h"
#include "diagram/blocks/math/math_mult.h"
#include "diagram/blocks/math/math_nl.h"
#include "diagram/blocks/math/math_power.h"
#include "diagram/blocks/math/math_sin.h"
#include "diagram/blocks/math/math_sqrt.h"
#include "diagram/blocks/math/math_sub.h"
#include "diagram/blocks/math/non_linearity_dead.h"
#include "diagram/blocks/math/non_linearity_gearbl.h"
#include "diagram/blocks/math/non_linearity_hyloop.h"
#include "diagram/blocks/math/non_linearity_line.h"
#include "diagram/blocks/math/non_linearity_magamp.h"
#include "diagram/blocks/math/non_linearity_range.h"
#include "diagram/blocks/math/non_linearity_range_alm.h"
#include "diagram/blocks/math/non_linearity_ratio.h"
#include "diagram/blocks/math/non_linearity_ratio_alm.h"
#include "diagram/blocks/math/non_linearity_switch.h"

namespace dcs::diagram {

// The array is built on the first call and lives until the program ends, so the returned span
// stays valid and later calls give the same entries. A new block class needs its header included
// above and an entry here; without the entry it is absent from the result.
std::span<const DiagramClass> MathBlockClasses()
{
    // It must be static: the span only points at the entries and does not own them, so with a
    // plain local array it would dangle after the return. The array's length follows from the
    // entries, so there is no count to keep in step.
    static const DiagramClass classes[] = {
        DiagramClassEntry<CMathAbs>(),
        DiagramClassEntry<CMathAdd>(),
        DiagramClassEntry<CMathAsin>(),
        DiagramClassEntry<CMathDiv>(),
        DiagramClassEntry<CMathExp>(),
        DiagramClassEntry<CMathMaths>(),
        DiagramClassEntry<CMathMult>(),
        DiagramClassEntry<CMathNl>(),
        DiagramClassEntry<CMathPower>(),
        DiagramClassEntry<CMathSin>(),
        DiagramClassEntry<CMathSqrt>(),
        DiagramClassEntry<CMathSub>(),
        DiagramClassEntry<CNonLinearityDead>(),
        DiagramClassEntry<CNonLinearityGearbl>(),
        DiagramClassEntry<CNonLinearityHyloop>(),
        DiagramClassEntry<CNonLinearityLine>(),
        DiagramClassEntry<CNonLinearityMagamp>(),
        DiagramClassEntry<CNonLinearityRange>(),
        DiagramClassEntry<CNonLinearityRangeAlm>(),
        DiagramClassEntry<CNonLinearityRatio>(),
        DiagramClassEntry<CNonLinearityRatioAlm>(),
        DiagramClassEntry<CNonLinearitySwitch>(),
    };
    // The array converts to a span that carries its length, so callers need no end marker.
    return classes;
}

} // namespace dcs::diagram
