#pragma once
// The demo data folder a newcomer starts on: the delivered databases with a
// small, believable distributor. Each subsystem's demo rows are added in
// demo_data.cpp, the one place that builds the demo.

#include "platform/value.h"

#include <filesystem>

namespace shell {

// Creates `dataFolder` (when missing) and a demo main database in it, with
// sales dated in the weeks before `today`. Error 3204 when the folder
// already holds a main database.
void buildDemoDataFolder(const std::filesystem::path& dataFolder, platform::Date today);

}  // namespace shell
