#pragma once
// The window the program creates: the main window with its menu bar and a
// visible status bar.
#include "gui/app/main_window.h"

namespace velmora::gui {

class TMainForm : public TVelmoraForm {
    Q_OBJECT
public:
    TMainForm(TRefrigLib& lib, const QStringList& arguments, QWidget* parent = nullptr);
};

}  // namespace velmora::gui
