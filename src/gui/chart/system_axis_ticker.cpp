#include "gui/chart/system_axis_ticker.h"

#include <cmath>

namespace velmora::gui {
namespace {

// Digits kept when a shown tick is rounded: the conversion leaves noise in
// the last bits (59.999999999 for 60 °F).
constexpr double kTickRounding = 1e9;

}  // namespace

QCPRange SystemAxisTicker::shown(const QCPRange& r) const {
    return QCPRange(r.lower * factor_ + offset_, r.upper * factor_ + offset_);
}

double SystemAxisTicker::getTickStep(const QCPRange& range) { return QCPAxisTicker::getTickStep(shown(range)); }

QVector<double> SystemAxisTicker::createTickVector(double tickStep, const QCPRange& range) {
    QVector<double> ticks = QCPAxisTicker::createTickVector(tickStep, shown(range));
    for (double& t : ticks) t = (t - offset_) / factor_;
    return ticks;
}

QString SystemAxisTicker::getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) {
    const double v = std::round((tick * factor_ + offset_) * kTickRounding) / kTickRounding;
    return QCPAxisTicker::getTickLabel(v, locale, formatChar, precision);
}

}  // namespace velmora::gui
