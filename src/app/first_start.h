#pragma once

#include <filesystem>

namespace app {

// Makes sure the workstation in `currentFolder` has a control database that
// names a data folder. On a first start it asks for the data folder (or, for
// the demo, takes the folder "data" here and fills it with demo data) and
// creates what is missing. False when the program cannot go on (the user
// cancelled, or the control database cannot be read); the user has been
// told why.
bool prepareWorkstation(const std::filesystem::path& currentFolder, bool demo);

}  // namespace app
