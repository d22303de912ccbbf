#include "gui/platform/setting_entry.h"

#include <QSettings>

#include "gui/platform/settings_store.h"
#include "units/number_text.h"

namespace velmora::gui {
namespace {

std::unique_ptr<QSettings> open(SettingsStore store) {
    return store == SettingsStore::Common ? OpenCommonSettings() : OpenSettings();
}

// Enough digits for a double to read back as the same value.
constexpr int kStoredDigits = 17;

QString path(const QString& section, const QString& key) { return section + "/" + key; }

int fromStored(const QVariant& v, int def) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : def;
}

bool fromStored(const QVariant& v, bool def) {
    if (!v.isValid()) return def;
    const QString t = v.toString().trimmed();
    if (t == "1" || t.compare("true", Qt::CaseInsensitive) == 0) return true;
    if (t == "0" || t.compare("false", Qt::CaseInsensitive) == 0) return false;
    return def;
}

double fromStored(const QVariant& v, double def) {
    double d;
    if (v.isValid() && TryTextToFloat(v.toString().toStdString(), d)) return d;
    return def;
}

QString fromStored(const QVariant& v, const QString& def) { return v.isValid() ? v.toString() : def; }

QVariant toStored(int value) { return value; }
QVariant toStored(bool value) { return value ? "1" : "0"; }
QVariant toStored(double value) { return QString::fromStdString(FloatToText(value, kStoredDigits)); }
QVariant toStored(const QString& value) { return value; }

}  // namespace

template <typename T>
T SettingEntry<T>::ValueOr(const T& fallback) const {
    return fromStored(open(store_)->value(path(section_, key_)), fallback);
}

template <typename T>
bool SettingEntry<T>::IsStored() const {
    return open(store_)->contains(path(section_, key_));
}

template <typename T>
void SettingEntry<T>::SetValue(const T& value) const {
    open(store_)->setValue(path(section_, key_), toStored(value));
}

template class SettingEntry<int>;
template class SettingEntry<bool>;
template class SettingEntry<double>;
template class SettingEntry<QString>;

}  // namespace velmora::gui
