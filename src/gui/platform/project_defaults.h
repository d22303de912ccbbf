#pragma once
// The project data a new job starts with: name, number, author and company
// as the user last kept them with "Keep as default" in File → Properties;
// until then the account's owner and organisation.
#include "spec/project_info.h"

namespace velmora::gui {

ProjectInfo ReadProjectDefaults();
// Keeps name, number, author and company of p; comments and date belong to
// one job only.
void WriteProjectDefaults(const ProjectInfo& p);

}  // namespace velmora::gui
