#pragma once
// A run's hold on the week's file it produces, from before its question
// until its summary dialog closes: a second workstation asking for the same
// file meanwhile is told that another workstation is producing it, and
// writes nothing. Holding the file, the run also clears what an interrupted
// run of that file left behind (its temporary files) before writing.

#include "platform/file_claim.h"

#include <filesystem>
#include <memory>
#include <string>

namespace mfrfiles {

class OutputClaim {
public:
    // Claims `target`; when another workstation holds it, or the claim is
    // refused (a link or another kind of file at its name), says so (through
    // the Messages service) and taken() is true: the run writes nothing.
    explicit OutputClaim(const std::filesystem::path& target);
    bool taken() const { return taken_; }

private:
    std::unique_ptr<platform::FileClaim> claim_;
    bool taken_ = false;
};

std::string fileInUseText(const std::string& fileName);

}  // namespace mfrfiles
