#include "mfrfiles/output_claim.h"

#include "platform/files.h"
#include "platform/messages.h"

namespace mfrfiles {

std::string fileInUseText(const std::string& fileName)
{
    return "Another workstation is producing the file " + fileName +
           " at this moment.  Nothing was written; try again when it has finished.";
}

OutputClaim::OutputClaim(const std::filesystem::path& target)
{
    if (platform::FileClaim::tryClaim(target, claim_) == platform::FileClaim::Result::Taken) {
        taken_ = true;
        platform::messages().show(fileInUseText(platform::pathToUtf8(target.filename())), "File In Use",
                                  platform::Buttons::OK, platform::Icon::Exclamation);
    }
}

}  // namespace mfrfiles
