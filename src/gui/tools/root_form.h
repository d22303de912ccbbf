#pragma once
// The bare tool window: a small, sizeable window with a small caption bar.
// It closes with a result: 1 accepted, 2 cancelled.
#include <QDialog>

namespace velmora::gui {

inline constexpr int kModalOk = 1;
inline constexpr int kModalCancel = 2;

class RootForm : public QDialog {
    Q_OBJECT
public:
    explicit RootForm(QWidget* parent = nullptr);
};

}  // namespace velmora::gui
