// The property dialogs run modally.
#include "graphics/ui/window_property_dialogs.h"

#include "graphics/ui/animation_link_dialog.h"
#include "graphics/ui/dynamic_sheet.h"
#include "graphics/ui/shape_sheet.h"
#include "graphics/ui/text_prop_dialog.h"

namespace dcs::graphics::ui {

WindowPropertyDialogs::WindowPropertyDialogs(QWidget* parent, DialogServices services, const PointDatabase& db)
    : m_parent(parent), m_services(std::move(services)), m_db(db)
{
}

bool WindowPropertyDialogs::RunDynamicSheet(DynamicSheet& sheet)
{
    DynamicPropertySheet dialog(sheet, m_services, m_db, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunAnimationLinkDialog(AnimationLinkData& data)
{
    CAnimationLinkDlg dialog(data, m_services, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunShapeSheet(ShapeSheet& sheet)
{
    ShapePropertySheet dialog(sheet, m_services, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPropertyDialogs::RunTextDialog(TextDialogData& data)
{
    CTextPropDlg dialog(data, m_services, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace dcs::graphics::ui
