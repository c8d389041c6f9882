// The 3D shape sheet: the figure buttons, the effect page with its preview, and the sheet.
#include "graphics/ui/shape_sheet.h"

#include "graphics/model/page_rules.h"
#include "graphics/model/shape_preview.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"
#include "platform/draw/qt/painter_context.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

namespace {
// The sheet edits a shaded 3D figure on two tabs, one choosing the figure and one its colour,
// light and shape percentage. A click on a figure button goes through onChosen to setShapeIndex()
// on the effect page, which shows or hides the percentage row and repaints the preview. The
// preview keeps no values of its own: it reads the page's widgets whenever it paints. On OK the
// sheet gathers both pages into a copy and replaces the caller's data once the light edit has
// passed its check.
constexpr int kShapes = 12;
} // namespace

// Draws a picture for each figure and gives its button the figure's index as group id, so
// checkedId() is the index itself. The caller sets onChosen after construction; the lambda looks
// it up at click time.
C3DPropPage::C3DPropPage(int shapeIndex, QWidget* parent) : QWidget(parent)
{
    setObjectName("page213");
    auto* grid = new QGridLayout(this);
    // The quarter domes make a whole dome in the upper left block; the wedges lie below them, the
    // cylinders, the ball and the ellipsoid in the right column.
    constexpr std::pair<int, int> kPlaces[kShapes] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 3}, {1, 3},
                                                      {2, 3}, {3, 3}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};
    for (int i = 0; i < kShapes; ++i) {
        QPixmap picture(50, 50);
        // A new QPixmap holds undefined pixels until it is filled.
        picture.fill(Qt::white);
        {
            // The inner block ends the painter before the pixmap is copied into the icon. The
            // drawing context, declared after the painter it uses, is destroyed first.
            QPainter p(&picture);
            PainterContext dc(p, Mapping{0, 0, 1, 1});
            Draw3DButton(dc, picture.width(), picture.height(), i);
        }
        auto* b = new QRadioButton(this);
        b->setObjectName(QString("shape%1").arg(i));
        b->setIcon(picture);
        b->setIconSize(picture.size());
        m_buttons.addButton(b, i);
        grid->addWidget(b, kPlaces[i].first, kPlaces[i].second);
    }
    // No figure sits in column 2; it is the gap between the domes and wedges and the right-hand
    // figures.
    grid->setColumnMinimumWidth(2, 20);
    // An index outside 0 to 11 finds no button, so none is checked and shapeIndex() gives -1.
    if (QAbstractButton* b = m_buttons.button(shapeIndex))
        b->setChecked(true);
    connect(&m_buttons, &QButtonGroup::idClicked, this, [this](int id) {
        if (onChosen)
            onChosen(id);
    });
}

// Draws the figure from the page's current state. Being nested, it may read the page's private
// members; the page is its parent and outlives it.
class CDlg3DPreview::Preview : public QWidget {
public:
    Preview(CDlg3DPreview& page, QWidget* parent) : QWidget(parent), m_page(page)
    {
        setObjectName("preview");
        setFixedSize(168, 168);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        PainterContext dc(p, Mapping{0, 0, 1, 1});
        // Draw3DPreview counts figures from 1 while the page counts from 0, so index 8 is passed
        // as 9.
        Draw3DPreview(dc, width(), height(), m_page.m_shapeIndex + 1, m_page.m_colour->colour(),
                      m_page.m_light->value(), m_page.m_percent->value(), Rgb(255, 255, 255));
        p.setPen(Qt::gray);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height. Shrinking
        // 168 to 167 keeps the right and bottom edges inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    CDlg3DPreview& m_page;
};

// Fills the widgets before connecting them, so the starting values trigger no handler. The closing
// setShapeIndex() needs the percentage widgets and the preview to exist already.
CDlg3DPreview::CDlg3DPreview(const ShapeSheet& data, const DialogServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_shapeIndex(data.shapeIndex)
{
    setObjectName("page215");
    auto* layout = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    m_colour = new ColourSwatch("colour", m_services, this);
    m_colour->setColour(data.colour);
    grid->addWidget(new QLabel("颜色：", this), 0, 0);
    grid->addWidget(m_colour, 0, 1);
    auto slider = [this](const QString& name, int value) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(name);
        s->setRange(0, 100);
        // The track bar holds the clamped value, while the edit beside it shows the number as
        // stored.
        s->setValue(std::clamp(value, 0, 100));
        s->setMinimumWidth(140);
        return s;
    };
    m_light = slider("light", data.lightPosition);
    m_lightEdit = MakeEdit("lightEdit", this, 50);
    ShowInteger(m_lightEdit, data.lightPosition);
    grid->addWidget(new QLabel("光源：", this), 1, 0);
    grid->addWidget(m_light, 1, 1);
    grid->addWidget(m_lightEdit, 1, 2);
    grid->addWidget(new QLabel("%", this), 1, 3);
    m_percent = slider("percent", data.shapePercent);
    m_percentEdit = MakeEdit("percentEdit", this, 50);
    ShowInteger(m_percentEdit, data.shapePercent);
    m_percentLabel = new QLabel("形状：", this);
    m_percentUnit = new QLabel("%", this);
    grid->addWidget(m_percentLabel, 2, 0);
    grid->addWidget(m_percent, 2, 1);
    grid->addWidget(m_percentEdit, 2, 2);
    grid->addWidget(m_percentUnit, 2, 3);
    grid->setRowStretch(3, 1);
    layout->addLayout(grid);
    auto* preview = new QVBoxLayout;
    preview->addWidget(new QLabel("预览：", this));
    m_preview = new Preview(*this, this);
    preview->addWidget(m_preview);
    preview->addStretch();
    layout->addLayout(preview);

    // A slider writes its edit; a whole number from 0 to 100 typed in an edit moves its slider.
    for (auto [s, e] : {std::pair{m_light, m_lightEdit}, std::pair{m_percent, m_percentEdit}}) {
        // The capture e = e makes a plain copy, since C++17 does not let a lambda capture a
        // structured binding by name.
        connect(s, &QSlider::valueChanged, this, [this, e = e](int v) {
            ShowInteger(e, v);
            m_preview->update();
        });
        // textEdited reports typing and not setText(), so the slider's write to the edit does not
        // come back here. Typing 150 parses but is out of range, so the slider stays where it was.
        connect(e, &QLineEdit::textEdited, this, [s = s, e = e] {
            bool ok = false;
            const int v = e->text().toInt(&ok);
            if (ok && v >= 0 && v <= 100) {
                const QSignalBlocker quiet(e);
                s->setValue(v);
            }
        });
    }
    m_colour->onChanged = [this] { m_preview->update(); };
    setShapeIndex(data.shapeIndex);
}

// Hides the percentage widgets for figures without that setting. The slider keeps its value
// meanwhile, and Store() still saves it.
void CDlg3DPreview::setShapeIndex(int shapeIndex)
{
    m_shapeIndex = shapeIndex;
    const bool percent = ShowsShapePercent(shapeIndex);
    m_percentLabel->setVisible(percent);
    m_percent->setVisible(percent);
    m_percentEdit->setVisible(percent);
    m_percentUnit->setVisible(percent);
    m_preview->update();
}

bool CDlg3DPreview::Store(ShapeSheet& data) const
{
    // The light is read from its edit, not its slider, so a number the slider ignored is caught
    // here. The check comes before the first write to data.
    const auto light = ReadIntegerInRange(m_lightEdit, 0, 100, m_services);
    if (!light)
        return false;
    data.colour = m_colour->colour();
    data.lightPosition = *light;
    // Only the shape track bar's position counts: its edit only mirrors it.
    data.shapePercent = m_percent->value();
    return true;
}

ShapePropertySheet::ShapePropertySheet(ShapeSheet& data, const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle("3维图形属性");
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tabs");
    m_shape = new C3DPropPage(data.shapeIndex, this);
    m_effect = new CDlg3DPreview(data, services, this);
    m_tabs->addTab(m_shape, "外形");
    m_tabs->addTab(m_effect, "效果");
    m_shape->onChosen = [this](int index) { m_effect->setShapeIndex(index); };
    layout->addWidget(m_tabs);
    layout->addWidget(MakeOkCancel(this));
}

void ShapePropertySheet::accept()
{
    // Working on a copy means a failed Store() leaves the caller's data alone.
    ShapeSheet taken = m_data;
    if (!m_effect->Store(taken)) {
        // Brings the page with the refused edit to the front, as the user may have pressed OK on
        // the other tab.
        m_tabs->setCurrentWidget(m_effect);
        return;
    }
    // With no button checked the index is -1, and the stored figure is kept.
    if (m_shape->shapeIndex() >= 0)
        taken.shapeIndex = m_shape->shapeIndex();
    m_data = taken;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
