#pragma once
// The window's controls of the unit system: a checkable "IP Units" action
// for the View menu and the toolbar, and "Reset Field Units", which drops
// the units chosen field by field in the system shown.
#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace velmora::gui {

class UnitSystemActions : public QObject {
    Q_OBJECT
public:
    // The window's actions, made on first use.
    static UnitSystemActions* Of(QWidget* window);

    QAction* Toggle() const { return toggle_; }
    QAction* Reset() const { return reset_; }
    void AddTo(QMenu* menu) const;

private:
    explicit UnitSystemActions(QWidget* window);
    void showSystem();
    QAction* toggle_;
    QAction* reset_;
};

}  // namespace velmora::gui
