// Settings entries: what a hand-edited or damaged settings file holds gives
// the entry's default, numbers read back exactly, and the suite's shared
// store is apart from the program's own.
#include <gtest/gtest.h>

#include <QSettings>

#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"
#include "gui_test_support.h"

using namespace velmora::gui;
using namespace velmora::test;

namespace {

class SettingEntryTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
    static void store(const QString& key, const QString& text) { OpenSettings()->setValue("Test/" + key, text); }
};

TEST_F(SettingEntryTest, UnreadableTextGivesTheDefault) {
    const SettingEntry<int> count{"Test", "Count", 7};
    const SettingEntry<double> size{"Test", "Size", 9.5};
    const SettingEntry<bool> shown{"Test", "Shown", true};
    const struct {
        const char* text;
        int count;
        double size;
        bool shown;
    } cases[] = {
        {"", 7, 9.5, true},       {"abc", 7, 9.5, true}, {"25/", 7, 9.5, true},
        {" 12 ", 12, 12, true},   {"0", 0, 0, false},    {"1e308", 7, 1e308, true},
        {"false", 7, 9.5, false}, {"1", 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const char* key : {"Count", "Size", "Shown"}) store(key, c.text);
        EXPECT_EQ(count.Value(), c.count);
        EXPECT_EQ(size.Value(), c.size);
        EXPECT_EQ(shown.Value(), c.shown);
    }
}

TEST_F(SettingEntryTest, NumbersReadBackExactlyAndAbsentOnesUseTheRunTimeDefault) {
    const SettingEntry<double> size{"Test", "Size", 0};
    EXPECT_FALSE(size.IsStored());
    EXPECT_EQ(size.ValueOr(11.25), 11.25);
    size.SetValue(0.1 + 0.2);
    EXPECT_TRUE(size.IsStored());
    EXPECT_EQ(size.Value(), 0.1 + 0.2);
}

TEST_F(SettingEntryTest, TheSharedStoreIsApartFromTheProgramsOwn) {
    const SettingEntry<QString> own{"Test", "Place", "none"};
    const SettingEntry<QString> shared{"Test", "Place", "none", SettingsStore::Common};
    shared.SetValue("Miami");
    EXPECT_EQ(own.Value(), "none");
    EXPECT_EQ(shared.Value(), "Miami");
}

}  // namespace
