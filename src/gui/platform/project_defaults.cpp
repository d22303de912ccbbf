#include "gui/platform/project_defaults.h"

#include "gui/platform/desktop.h"
#include "gui/platform/settings_store.h"

namespace velmora::gui {
namespace {

constexpr const char* kSection = "File Properties";

std::string read(const char* key, const QString& def) { return ReadString(kSection, key, def).toStdString(); }
void write(const char* key, const std::string& v) { WriteString(kSection, key, QString::fromStdString(v)); }

}  // namespace

ProjectInfo ReadProjectDefaults() {
    QString owner, organisation;
    AccountOwner(owner, organisation);
    ProjectInfo p;
    p.Name = read("Name", QString());
    p.Number = read("Number", QString());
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
