// Page 225 "动态属性".
#include "graphics/ui/button_prop2.h"

#include "graphics/ui/database_browse_dlg.h"
#include "graphics/ui/number_edits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace dcs::graphics::ui {

namespace {

// Builds the page over m_p, a working copy of the caller's data, and hands that copy back in
// Store. The constructor fills the controls from m_p and names them "c" plus an id, which is how
// Control finds them later. The digital toggle and the point browser change m_p at once, while the
// four swatch colours reach it only in Store. UpdateEnabling derives the enabled states from m_p,
// so it runs at the end of the constructor and after each toggle.
template <class T>
T* Numbered(T* w, int id)
{
    w->setObjectName(QString("c%1").arg(id));
    return w;
}

} // namespace

CButtonProp2::CButtonProp2(const ButtonPage2& data, const DialogServices& services, const PointDatabase& db,
                           QWidget* parent)
    : QWidget(parent), m_p(data), m_services(services), m_db(db)
{
    auto* grid = new QGridLayout(this);
    auto* digital = Numbered(new QRadioButton("开关量", this), 1461);
    // With auto-exclusion on, Qt would not let a click uncheck the button, and the two radio
    // buttons of this parent would uncheck each other.
    digital->setAutoExclusive(false);
    digital->setChecked(m_p.binding == 0);
    grid->addWidget(digital, 0, 0);
    auto* name = Numbered(new QLineEdit(QString::fromStdString(m_p.pointName), this), 1469);
    name->setReadOnly(true);
    grid->addWidget(name, 0, 1, 1, 2);
    grid->addWidget(Numbered(new QPushButton("点名...", this), 1481), 0, 3);
    grid->addWidget(new QLabel("0", this), 1, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel("1", this), 1, 2, Qt::AlignCenter);
    m_digital0 = new ColourSwatch("digital0", services, this);
    m_digital1 = new ColourSwatch("digital1", services, this);
    m_digital0->setColour(m_p.digital0);
    m_digital1->setColour(m_p.digital1);
    grid->addWidget(new QLabel("颜色", this), 2, 0);
    grid->addWidget(m_digital0, 2, 1);
    grid->addWidget(m_digital1, 2, 2);

    // The packed-point section: present, never switched on.
    auto* packed = Numbered(new QRadioButton("打包点", this), 1462);
    packed->setAutoExclusive(false);
    packed->setEnabled(false);
    packed->setChecked(m_p.binding == 1);
    grid->addWidget(packed, 3, 0);
    grid->addWidget(new QLabel("站号", this), 4, 0);
    grid->addWidget(Numbered(new QComboBox(this), 1000), 4, 1);
    grid->addWidget(new QLabel("块号", this), 4, 2);
    // The full object name is given here, and it must stay "c" plus 1473 because UpdateEnabling
    // looks the edit up by that id.
    QLineEdit* block = MakeEdit("c1473", this);
    ShowInteger(block, m_p.packedBlock);
    grid->addWidget(block, 4, 3);
    grid->addWidget(new QLabel("类型", this), 5, 0);
    grid->addWidget(Numbered(new QComboBox(this), 1002), 5, 1);
    grid->addWidget(new QLabel("连接位", this), 5, 2);
    grid->addWidget(Numbered(new QComboBox(this), 1003), 5, 3);
    m_packed0 = new ColourSwatch("packed0", services, this);
    m_packed1 = new ColourSwatch("packed1", services, this);
    m_packed0->setColour(m_p.packed0);
    m_packed1->setColour(m_p.packed1);
    grid->addWidget(m_packed0, 6, 1);
    grid->addWidget(m_packed1, 6, 2);
    grid->setRowStretch(7, 1);

    connect(digital, &QRadioButton::clicked, this, [this, digital] {
        // A second click takes the binding away.
        m_p.binding = m_p.binding == 0 ? -1 : 0;
        // Qt has already flipped the button when clicked arrives, so the check mark is set again
        // from the binding. From 0 a click gives -1 and no mark; from -1 it gives 0 and a mark.
        digital->setChecked(m_p.binding == 0);
        UpdateEnabling();
    });
    connect(Control<QPushButton>(1481), &QPushButton::clicked, this, [this] { BrowsePoint(); });
    UpdateEnabling();
}

void CButtonProp2::UpdateEnabling()
{
    // The namespace qualifier is needed: inside the class the plain name finds this member, which
    // hides the free function.
    const Page225Enabling e = graphics::UpdateEnabling(m_p);
    // The looked-up control is used without a null test, so each id listed here must have been
    // named in the constructor.
    for (int id : {1469, 1481})
        Control(id)->setEnabled(e.pointName);
    for (int id : {1000, 1002, 1003, 1473})
        Control(id)->setEnabled(e.packed);
}

void CButtonProp2::BrowsePoint()
{
    BrowseState state;
    state.station = m_p.station;
    state.kind = m_p.pointKind;
    state.tag = m_p.pointName;
    state.number = m_p.pointNumber;
    state.kindFilter = kind_filter::Digital;
    // Cancel yields no value, and the function then returns with the previous point untouched.
    const auto chosen = RunPointBrowser(state, m_db, this);
    if (!chosen)
        return;
    // These four members describe one point and change together; only the name is shown on the
    // page.
    m_p.pointKind = chosen->kind;
    m_p.station = chosen->station;
    m_p.pointName = chosen->name;
    m_p.pointNumber = chosen->number;
    Control<QLineEdit>(1469)->setText(QString::fromStdString(m_p.pointName));
}

bool CButtonProp2::Store(ButtonPage2& data)
{
    // The swatches have no onChanged handler here, so a newly picked colour is still only in the
    // swatch until this step.
    m_p.digital0 = m_digital0->colour();
    m_p.digital1 = m_digital1->colour();
    m_p.packed0 = m_packed0->colour();
    m_p.packed1 = m_packed1->colour();
    data = m_p;
    return true;
}

} // namespace dcs::graphics::ui
