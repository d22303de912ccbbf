#pragma once
// A user's weather file in the main window: importing it (its year behind
// the process on the chart, its place in the "User" database of the location
// picker), showing or hiding the year, and taking a design condition of the
// year as the ambient when its marker is clicked.
#include "gui/document/job_list.h"
#include <QObject>

#include "gui/chart/climate_layer.h"
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace velmora::gui {

class ChartView;
class JobList;
class SpecDocument;

class WeatherCommands : public QObject {
    Q_OBJECT
public:
    WeatherCommands(QWidget* window, JobList& jobs, ChartView& chart);

    // Reads the file, shows its year and stores its place; throws with a
    // message naming the line for a bad file. store: add the place to the
    // user's locations.
    void Load(const QString& path, bool store = true);
    void LoadSettings();
    void SaveSettings() const;

    // Tests and automation: replace the file dialog.
    std::function<QString(const QString& start)> WeatherFileChooser;

signals:
    void notice(const QString& text);

private:
    void importWeatherFile();
    void takeDesignCondition(double dryBulb, double wetBulb, double exceedance);

    QAction* importAction_;    // "Import &Weather File..."
    QAction* showYearAction_;  // "Weather &Year", checkable
    QAction* familyActions_[kDesignFamilyCount];  // the design-marker families, checkable
    QWidget* window_;
    JobList& jobs_;
    SpecDocument& doc() const { return *jobs_.Active(); }
    ChartView& chart_;
    QString file_;
};

}  // namespace velmora::gui
