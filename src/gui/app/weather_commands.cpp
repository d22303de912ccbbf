/*
 * Wires the main window's weather-file commands. An import action picks a file, and Load reads it
 * into a shared ClimateYear, which it hands to the chart's climate layer. When asked, Load also
 * saves the file's place as a user location, then reports a summary through notice. The year
 * toggle and one checkable action per design family switch parts of the climate layer; they stay
 * disabled until a year has loaded. A design marker picked on the chart becomes the active
 * document's ambient. LoadSettings restores the checks and reloads the last file without storing
 * its place again; SaveSettings writes them back together with file_.
 */
#include "gui/app/weather_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QWidget>

#include "gui/chart/chart_background.h"
#include "gui/chart/chart_view.h"
#include "gui/chart/climate_layer.h"
#include "gui/app/file_commands.h"
#include "gui/document/spec_document.h"
#include "gui/platform/messages.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"
#include "gui/platform/unit_system_setting.h"
#include "sitedata/user_locations.h"
#include "sitedata/weather_file.h"
#include "sitedata/weather_place.h"
#include "spec/spec_accepts.h"
#include "spec/spec_edits.h"
#include "units/number_text.h"
#include "units/unit_system.h"

namespace velmora::gui {
namespace {
// Whether the weather year and each family of design markers are shown, and
// the weather file shown last.
const SettingEntry<bool> kShowWeatherYear{kChartSettingsSection, "WeatherYear", true};
// One boolean entry per design family, keyed by that family's settingsKey in kFamilyEntries; every
// family defaults to shown.
const SettingGroup<bool> kDesignFamilyShown{kChartSettingsSection, true};
// An empty value means no file is reloaded at start.
const SettingEntry<QString> kWeatherFile{kChartSettingsSection, "WeatherFile", QString()};
// Formats with one decimal, e.g. an exceedance of 0.004 passed as 0.4 gives "0.4".
QString q1(double v) { return QString::fromStdString(FormatFloat("%0.1f", v)); }

// The design-marker families the View menu switches, by the chart's order.
struct FamilyEntry {
    const char* objectName;
    const char* settingsKey;
    const char* text;
};
// Indexed by DesignFamily value: the constructor casts the loop index to DesignFamily, so this
// order must match that enum's.
const FamilyEntry kFamilyEntries[kDesignFamilyCount] = {
    {"ViewDesignDryBulb", "DesignDryBulb", QT_TRANSLATE_NOOP("WeatherCommands", "Design &Dry Bulb")},
    {"ViewDesignWetBulb", "DesignWetBulb", QT_TRANSLATE_NOOP("WeatherCommands", "Design &Wet Bulb")},
    {"ViewDesignDewPoint", "DesignDewPoint", QT_TRANSLATE_NOOP("WeatherCommands", "Design Dew &Point")},
    {"ViewDesignEnthalpy", "DesignEnthalpy", QT_TRANSLATE_NOOP("WeatherCommands", "Design &Enthalpy")},
};
}  // namespace

WeatherCommands::WeatherCommands(QWidget* window, JobList& jobs, ChartView& chart)
    : QObject(window), window_(window), jobs_(jobs), chart_(chart) {
    // Every action is parented to the window, which therefore owns it.
    importAction_ = new QAction(tr("Import &Weather File..."), window);
    importAction_->setObjectName("FileImportWeather");
    importAction_->setStatusTip(tr("Read an EnergyPlus (.epw) or TMY3 weather file: its design conditions become a "
                                       "place of the User locations and its year is drawn on the chart"));
    showYearAction_ = new QAction(tr("Weather &Year"), window);
    showYearAction_->setObjectName("ViewWeatherYear");
    showYearAction_->setCheckable(true);
    showYearAction_->setChecked(true);
    // Disabled until Load succeeds, since there is no year to show or hide before then.
    showYearAction_->setEnabled(false);
    connect(importAction_, &QAction::triggered, this,
            [this] { Guarded([this] { importWeatherFile(); }, window_); });
    connect(showYearAction_, &QAction::toggled, this, [this](bool on) {
        // This also fires when LoadSettings changes the check, so a restored setting shows or
        // hides the year at once.
        chart_.Climate()->SetShown(on);
        chart_.replot(QCustomPlot::rpQueuedReplot);
    });
    // The chart reports the clicked marker's dry bulb, wet bulb and exceedance fraction.
    connect(&chart_, &ChartView::designPicked, this, &WeatherCommands::takeDesignCondition);
    for (int f = 0; f < kDesignFamilyCount; ++f) {
        auto* a = new QAction(tr(kFamilyEntries[f].text), window);
        a->setObjectName(kFamilyEntries[f].objectName);
        a->setCheckable(true);
        a->setChecked(true);
        a->setEnabled(false);
        connect(a, &QAction::toggled, this,
                [this, f](bool on) { chart_.Climate()->SetFamilyShown(static_cast<DesignFamily>(f), on); });
        familyActions_[f] = a;
    }
}

void WeatherCommands::takeDesignCondition(double dryBulb, double wetBulb, double exceedance) {
    // The pair text is worked out before the edit and is used only in the notice.
    const std::string text = ShowTemperaturePair(UnitSystemSetting::Instance().System(), dryBulb, wetBulb);
    Guarded(
        [&] {
            // Only the file name of the last loaded path goes into the specification; with no file
            // loaded it is empty.
            const std::string file = QFileInfo(file_).fileName().toStdString();
            doc().Apply(tr("Ambient"), [&](Specification& s) {
                return TakeWeatherDesign(s, dryBulb, wetBulb, file, exceedance);
            });
            // The exceedance is a fraction, e.g. 0.01 becomes "1.0 %".
            emit notice(tr("Ambient set to the %1 % design condition of the weather year, %2")
                            .arg(q1(exceedance * 100), QString::fromStdString(text)));
        },
        window_);
}


void WeatherCommands::Load(const QString& path, bool store) {
    // Reading comes first, so a file that fails to read leaves the user locations, the chart, the
    // actions and file_ as they were.
    auto year = std::make_shared<const ClimateYear>(ReadWeatherFile(path.toStdString()));
    QString where;
    if (store) {
        // Only imports store the place; LoadSettings passes false so restoring the last file does
        // not add it again.
        const WeatherPlace place = PlaceFromWeather(year->year, year->summary);
        UserLocations(gui::UserLocationsFolder().toStdString()).SavePlace(kUserDatabaseName, place.region, place.location);
        where = tr("; added to the %1 locations as %2, %3")
                    .arg(kUserDatabaseName, QString::fromStdString(place.location.Name),
                         QString::fromStdString(place.region));
    }
    chart_.Climate()->SetYear(year);
    // The hours are placed at the active document's pressure, the same pressure the chart's lines
    // use.
    chart_.Climate()->SetPressure(doc().Spec().BP);
    // Set explicitly because toggled does not fire when the check is already in that state.
    chart_.Climate()->SetShown(showYearAction_->isChecked());
    showYearAction_->setEnabled(true);
    for (QAction* a : familyActions_) a->setEnabled(true);
    chart_.replot(QCustomPlot::rpQueuedReplot);
    // Set only after success; SaveSettings persists it and the next import dialog starts here.
    file_ = path;
    const ClimateSummary& s = year->summary;
    const UnitSystem system = UnitSystemSetting::Instance().System();
    // When the summary did not pass, the screening text is shown in place of design values.
    const QString values = s.passed ? tr("0.4 % cooling %1, heating %2")
                                          .arg(QString::fromStdString(ShowTemperaturePair(system, s.coolDryBulb, s.coolWetBulb)),
                                               QString::fromStdString(ShowQuantityText(system, utTemperature, 0,
                                                                                       s.heatDryBulb, "%0.1f", "°C", "%0.1f")))
                                    : tr("no design values (%1)").arg(QString::fromStdString(s.screening));
    emit notice(QString::fromStdString(year->year.location.name) + ": " + values + where);
}

void WeatherCommands::importWeatherFile() {
    // The dialog starts at the last file or, with none, the documents folder.
    const QString start = file_.isEmpty() ? AppFolders().DocumentsFolder : file_;
    const QString chosen = FileCommands::ChooseFile(window_, WeatherFileChooser, tr("Import Weather File"), start,
                                                     tr("Weather files (*.epw *.csv);;All files (*)"), false,
                                                     "weatherDialog");
    // A cancelled dialog returns an empty path, and nothing happens.
    if (!chosen.isEmpty()) Load(chosen, true);
}

void WeatherCommands::LoadSettings() {
    showYearAction_->setChecked(kShowWeatherYear.Value());
    for (int f = 0; f < kDesignFamilyCount; ++f)
        familyActions_[f]->setChecked(kDesignFamilyShown.Entry(kFamilyEntries[f].settingsKey).Value());
    const QString last = kWeatherFile.Value();
    // The last year comes back with the window; a file gone since is let be,
    // and one that no longer reads is said on the status line.
    if (!last.isEmpty() && QFileInfo(last).isFile()) {
        try {
            Load(last, false);
        } catch (const std::exception& e) {
            // Clearing file_ keeps the unreadable path from being saved and retried at the next
            // start.
            file_.clear();
            emit notice(tr("The weather year %1 was not shown again: %2").arg(last, QString::fromUtf8(e.what())));
        }
    }
}

void WeatherCommands::SaveSettings() const {
    kShowWeatherYear.SetValue(showYearAction_->isChecked());
    for (int f = 0; f < kDesignFamilyCount; ++f)
        kDesignFamilyShown.Entry(kFamilyEntries[f].settingsKey).SetValue(familyActions_[f]->isChecked());
    // An empty file_ is written as empty, so nothing is reloaded next time.
    kWeatherFile.SetValue(file_);
}

}  // namespace velmora::gui
