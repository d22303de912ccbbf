/*
 * A Qt::Tool dialog titled Inspector, resizable by its grip, starting at 268 by 278 pixels.
 */
#include "gui/tools/root_form.h"

namespace velmora::gui {

RootForm::RootForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("rootForm");
    setWindowTitle(tr("Inspector"));
    setSizeGripEnabled(true);
    resize(268, 278);
}

}  // namespace velmora::gui
