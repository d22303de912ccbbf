// velmora-airstate: the moist air state tool on its own, a psychrometric
// calculator to keep open beside other work. Its settings live under its own
// program name; the last state comes back at the next start, and starting it
// again brings the running window to the front.
#include <QStringList>
#include <array>
#include <bit>

#include "gui/platform/application.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/platform/desktop.h"
#include "gui/platform/hand_over_server.h"
#include "gui/platform/settings_store.h"
#include "gui/tools/air_state_box.h"
#include "gui/tools/air_state_dlg.h"
#include "psy/psx_file.h"
#include "units/number_text.h"

using namespace velmora;
using namespace velmora::gui;

namespace {

constexpr const char* kSection = "AirStateDlg";
// The state and name shown last.
const SettingEntry<QString> kLastState{kSection, "LastState", QString()};
const SettingEntry<QString> kLastItemName{kSection, "ItemName", QString()};

constexpr size_t kStateValues = kPsxFileSize / sizeof(double);

// The state as 15 numbers that read back exactly.
QString stateText(const AirStateRec& s) {
    const auto v = std::bit_cast<std::array<double, kStateValues>>(s);
    QStringList parts;
    for (double x : v) parts << QString::fromStdString(FloatToText(x, 17));
    return parts.join(',');
}

// A remembered state, checked as a state file would be; false when there is
// none or it does not hold a valid state.
bool stateFromText(const QString& text, AirStateRec& out) {
    const QStringList parts = text.split(',');
    if (parts.size() != static_cast<int>(kStateValues)) return false;
    std::array<double, kStateValues> v;
    for (size_t i = 0; i < kStateValues; ++i)
        if (!TryTextToFloat(parts[static_cast<int>(i)].toStdString(), v[i])) return false;
    const auto s = std::bit_cast<AirStateRec>(v);
    try {
        out = DecodePsx(EncodePsx(s));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    VelmoraApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Moist Air State"));
    if (!InitFoldersOrExplain(QStringLiteral("Moist Air State"))) return 1;
    velmora::gui::UnitSystemSetting::Instance().Load();
    const QString program = AppFolders().ProgramName;
    if (PassToRunningProgram(program, QString())) return 0;

    AirStateDlg dlg(nullptr, kSection);
    dlg.Modal = false;
    dlg.Standalone = true;
    dlg.EditItemName = true;
    dlg.EditPressure = true;
    AirStateRec last;
    if (stateFromText(kLastState.Value(), last)) dlg.SetState(last);
    dlg.SetItemName(kLastItemName.ValueOr(dlg.ItemName()));
    // Every accepted change is remembered at once: a calculator left open
    // may end with the session rather than through its close button.
    const auto remember = [&dlg] {
        kLastState.SetValue(stateText(dlg.State()));
        kLastItemName.SetValue(QString::fromStdString(dlg.Point->ItemName));
    };
    dlg.OnEditAirconItem = [&](AirconItem*) {
        if (AirStateBox* box = dlg.Box(); !box || box->IsReady()) remember();
    };
    dlg.Execute();
    if (AirStateBox* box = dlg.Box()) QObject::connect(box, &QDialog::finished, &app, &QCoreApplication::quit);

    // A second start raises this window instead of opening another.
    HandOverServer server;
    server.Listen(program);
    QObject::connect(&server, &HandOverServer::argumentReceived, &dlg, [&dlg] {
        if (AirStateBox* box = dlg.Box()) {
            box->showNormal();
            box->raise();
            box->activateWindow();
        }
    });

    const int rc = app.exec();
    remember();
    return rc;
}
