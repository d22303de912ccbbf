#pragma once
// A weather year behind the process on the psychrometric chart: one dot per
// hour, coloured by month, drawn once into an image for each view so that
// dragging a point redraws no dots; markers at the 0.4, 1 and 2 % cooling
// design conditions, which the user clicks to take as the design ambient;
// and how many hours hold more heat than a state.
#include <QObject>
#include <QRectF>
#include <memory>
#include <vector>

#include "common/constants.h"
#include "psy/psychro.h"
#include "sitedata/climate_hours.h"
#include "sitedata/climate_summary.h"
#include "sitedata/cooling_design.h"
#include "sitedata/humid_design.h"
#include "sitedata/weather_year.h"

class QCPAxis;
class QCPGraph;
class QCPItemPixmap;
class QCPItemText;
class QCustomPlot;

namespace velmora::gui {

// A year and what the chart asks of it, built once per file.
struct ClimateYear {
    WeatherYear year;
    ClimateSummary summary;
    ClimateHours hours;
    std::vector<CoolingDesign> designs;  // 0.4, 1 and 2 % exceedance
    std::vector<HumidDesign> humid;      // the same exceedances, for humid climates
    explicit ClimateYear(WeatherYear y);
};

// The exceedances offered as design ambients.
inline constexpr double kDesignExceedances[] = {0.004, 0.01, 0.02};

// The families of design conditions the chart marks: the cooling dry bulb,
// and the wet bulb, dew point and enthalpy a coil in a humid climate is
// sized on.
enum class DesignFamily { DryBulb, WetBulb, DewPoint, Enthalpy };
inline constexpr int kDesignFamilyCount = 4;

// One marker: a design condition as the air state the chart places it at.
struct DesignMarker {
    DesignFamily family = DesignFamily::DryBulb;
    double exceedance = 0;
    double dryBulb = 0;   // °C
    double wetBulb = 0;   // °C
    double humidity = 0;  // g/kg
};

class ClimateLayer : public QObject {
    Q_OBJECT
public:
    ClimateLayer(QCustomPlot* plot, QCPAxis* x, QCPAxis* y);

    void SetYear(std::shared_ptr<const ClimateYear> year);
    const ClimateYear* Year() const { return year_.get(); }
    // The year for a tool that keeps it while open.
    std::shared_ptr<const ClimateYear> SharedYear() const { return year_; }
    void SetShown(bool shown);
    bool Shown() const { return shown_ && year_; }
    // The site pressure the design markers are placed at (kPa).
    void SetPressure(double P);

    // Redraws the hours for the current view when it changed; called by the
    // chart once its layout is known.
    void Update();
    // Each family of markers can be switched off; all are shown at first.
    void SetFamilyShown(DesignFamily family, bool shown);
    bool FamilyShown(DesignFamily family) const { return familyShown_[static_cast<int>(family)]; }
    // Shows what another chart's layer shows: its year, whether it is shown
    // and which families of markers (a printed copy of a window's chart).
    void ShowAs(const ClimateLayer& other);
    // The markers placed now, of the families shown.
    const std::vector<DesignMarker>& Markers() const { return placed_; }
    // The design condition whose marker is at a pixel position, else null.
    const DesignMarker* DesignAt(const QPointF& pixel) const;
    // The share of the year's hours with more enthalpy than the outdoor state.
    QString OutdoorText(const AirStateRec& outdoor) const;
    // The share of hours whose on-coil state, the hour's air mixed with the
    // set point's at the fresh-air fraction, holds more enthalpy than onCoil:
    // the hours a coil sized for onCoil would be undersized.
    QString OnCoilText(double freshAir, const AirStateRec& setPoint, const AirStateRec& onCoil) const;
    // The dry bulb (°C) and humidity ratio (g/kg) the year's hours span;
    // empty when no year is shown.
    QRectF HoursBounds() const;
    int ImageBuilds() const { return builds_; }

private:
    void placeMarkers();
    void layoutMarkerLabels();
    void drawLegend();
    QString shareText(int hours) const;

    QCustomPlot* plot_;
    QCPAxis *x_, *y_;
    QCPItemPixmap* image_;
    QCPGraph* markers_[kDesignFamilyCount];
    bool familyShown_[kDesignFamilyCount] = {true, true, true, true};
    std::vector<DesignMarker> placed_;
    QCPItemPixmap* legend_;
    std::vector<QCPItemText*> markerLabels_;
    std::shared_ptr<const ClimateYear> year_;
    bool shown_ = true;
    double P_ = kStandardAtmosphere;
    QRectF builtFor_;   // the view (°C, g/kg) the image was drawn for
    QSize builtSize_;
    int builds_ = 0;
};

}  // namespace velmora::gui
