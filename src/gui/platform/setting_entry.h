#pragma once
// A setting declared once: the store it lives in, its section, its key, its
// type and its default. Everything that reads a setting also writes it
// through the same entry, so the key and the default are spelt once.
//
//   const SettingEntry<bool> kShowWeatherYear{"Chart", "WeatherYear", true};
//   if (kShowWeatherYear.Value()) ...;  kShowWeatherYear.SetValue(false);
//
// Values are stored as text in the store's conventions: integers also read
// from decimal text with spaces, Booleans as "1"/"0" (and "true"/"false" on
// reading), numbers with 17 significant digits. A stored value that cannot
// be read as the entry's type gives the default.
#include <QString>

namespace velmora::gui {

enum class SettingsStore {
    Program,  // the program's own values
    Common,   // values shared by the suite's programs (the unit system...)
};

template <typename T>
class SettingEntry {
public:
    SettingEntry(QString section, QString key, T defaultValue, SettingsStore store = SettingsStore::Program)
        : section_(std::move(section)), key_(std::move(key)), default_(std::move(defaultValue)), store_(store) {}

    T Value() const { return ValueOr(default_); }
    // For defaults known only at run time (the widget's own font...).
    T ValueOr(const T& fallback) const;
    bool IsStored() const;
    void SetValue(const T& value) const;

    const QString& Section() const { return section_; }
    const QString& Key() const { return key_; }
    const T& Default() const { return default_; }

private:
    QString section_;
    QString key_;
    T default_;
    SettingsStore store_;
};

// Settings of one type in one section whose keys are known only at run time:
// one per specification field, per results row, per chart line family.
template <typename T>
class SettingGroup {
public:
    SettingGroup(QString section, T defaultValue, SettingsStore store = SettingsStore::Program)
        : section_(std::move(section)), default_(std::move(defaultValue)), store_(store) {}

    SettingEntry<T> Entry(const QString& key) const { return {section_, key, default_, store_}; }
    SettingEntry<T> Entry(const QString& key, const T& defaultValue) const {
        return {section_, key, defaultValue, store_};
    }
    const QString& Section() const { return section_; }

private:
    QString section_;
    T default_;
    SettingsStore store_;
};

extern template class SettingEntry<int>;
extern template class SettingEntry<bool>;
extern template class SettingEntry<double>;
extern template class SettingEntry<QString>;

}  // namespace velmora::gui
