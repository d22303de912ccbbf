#pragma once
// An axis ticker for a chart whose coordinates stay in one unit while its
// scale reads in another (°C across, °F shown): ticks at round values of the
// shown unit, labelled in it.
#include <qcustomplot.h>

namespace velmora::gui {

class SystemAxisTicker : public QCPAxisTicker {
public:
    // shown = coordinate * factor + offset
    SystemAxisTicker(double factor, double offset) : factor_(factor), offset_(offset) {}

protected:
    double getTickStep(const QCPRange& range) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    QCPRange shown(const QCPRange& range) const;
    double factor_, offset_;
};

}  // namespace velmora::gui
