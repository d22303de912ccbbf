#include "gui/platform/project_defaults.h"

#include "gui/platform/desktop.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"

namespace velmora::gui {
namespace {

constexpr const char* kSection = "File Properties";

// The project data a new job starts with; the author and company default to
// the account's owner and organisation.
const SettingGroup<QString> kProjectDefaults{kSection, QString()};

std::string read(const char* key, const QString& def = QString()) {
    return kProjectDefaults.Entry(key).ValueOr(def).toStdString();
}
void write(const char* key, const std::string& v) { kProjectDefaults.Entry(key).SetValue(QString::fromStdString(v)); }

}  // namespace

ProjectInfo ReadProjectDefaults() {
    QString owner, organisation;
    AccountOwner(owner, organisation);
    ProjectInfo p;
    p.Name = read("Name");
    p.Number = read("Number");
    p.Author = read("Author", owner);
    p.Company = read("Company", organisation);
    return p;
}

void WriteProjectDefaults(const ProjectInfo& p) {
    write("Name", p.Name);
    write("Number", p.Number);
    write("Author", p.Author);
    write("Company", p.Company);
}

}  // namespace velmora::gui
