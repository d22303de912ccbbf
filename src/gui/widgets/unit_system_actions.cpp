/*
 * Keeps one pair of unit-system actions per window and forwards them to the UnitSystemSetting
 * singleton. Of returns an existing direct child of the window or builds one, which the window
 * owns as its QObject child. The actions never hold the system themselves. They change it through
 * the setting and redraw from it in showSystem, which runs at construction and on every
 * systemChanged signal. AddTo gives a menu its own checkable item that is kept in step with the
 * toggle in both directions.
 */
#include "gui/widgets/unit_system_actions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "gui/platform/unit_system_setting.h"

namespace velmora::gui {

UnitSystemActions* UnitSystemActions::Of(QWidget* window) {
    // FindDirectChildrenOnly keeps the lookup from finding actions that belong to a child window.
    // Repeated calls for the same window return the same object, so the connections below are made
    // only once.
    if (auto* a = window->findChild<UnitSystemActions*>(QString(), Qt::FindDirectChildrenOnly)) return a;
    return new UnitSystemActions(window);
}

UnitSystemActions::UnitSystemActions(QWidget* window)
    : QObject(window), toggle_(new QAction(window)), reset_(new QAction(tr("Reset Field &Units"), window)) {
    toggle_->setObjectName("ViewIpUnits");
    toggle_->setCheckable(true);
    reset_->setObjectName("ViewResetFieldUnits");
    reset_->setStatusTip(tr("Show every field in the unit system's own units again"));
    UnitSystemSetting& setting = UnitSystemSetting::Instance();
    // The toggle's checked state after a click picks the system: checked means IP, unchecked means
    // SI.
    connect(toggle_, &QAction::triggered, this, [](bool ip) {
        UnitSystemSetting::Instance().SetSystem(ip ? UnitSystem::IP : UnitSystem::SI);
    });
    connect(reset_, &QAction::triggered, this, [] { UnitSystemSetting::Instance().ResetFieldUnits(); });
    connect(&setting, &UnitSystemSetting::systemChanged, this, [this] { showSystem(); });
    // Runs once here so the toggle matches the stored system before any signal arrives.
    showSystem();
}

void UnitSystemActions::showSystem() {
    const bool ip = UnitSystemSetting::Instance().System() == UnitSystem::IP;
    toggle_->setChecked(ip);
    // The button names the system shown; the menu item what checking it does.
    toggle_->setText(ip ? tr("IP") : tr("SI"));
    toggle_->setIconText(ip ? tr("IP") : tr("SI"));
    toggle_->setToolTip(ip ? tr("Units: IP (°F, gr/lb, Btu/lb, cfm, MBh, gpm, inHg) - click for SI")
                           : tr("Units: SI (°C, g/kg, kJ/kg, m³/s, kW, l/s, kPa) - click for IP"));
}

void UnitSystemActions::AddTo(QMenu* menu) const {
    auto* ip = new QAction(tr("&IP Units"), menu);
    ip->setObjectName("ViewIpUnitsMenu");
    ip->setCheckable(true);
    ip->setChecked(toggle_->isChecked());
    // Each AddTo call makes a new item owned by the menu. setChecked in showSystem also emits
    // toggled, so the item follows system changes made anywhere.
    connect(toggle_, &QAction::toggled, ip, &QAction::setChecked);
    // The item goes through trigger() so that the toggle's triggered handler changes the setting.
    // The comparison does nothing when the two already agree.
    connect(ip, &QAction::triggered, toggle_, [this](bool on) {
        if (toggle_->isChecked() != on) toggle_->trigger();
    });
    menu->addAction(ip);
    menu->addAction(reset_);
}

}  // namespace velmora::gui
