/*
 * Claims a week's output file for one run and tells the user when it cannot. The constructor acts
 * on each outcome of platform::FileClaim::tryClaim, keeping any claim in claim_. On Taken or
 * Refused it shows a message and sets taken_.
 */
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
    std::error_code reason;
    switch (platform::FileClaim::tryClaim(target, claim_, &reason)) {
    case platform::FileClaim::Result::Taken:
        taken_ = true;
        platform::messages().show(fileInUseText(platform::pathToUtf8(target.filename())), "File In Use",
                                  platform::Buttons::OK, platform::Icon::Exclamation);
        break;
    case platform::FileClaim::Result::Refused:
        taken_ = true;
        platform::messages().show(platform::FileClaim::refusal(target, reason) + "  Nothing was written.",
                                  "File Not Claimed", platform::Buttons::OK, platform::Icon::Exclamation);
        break;
    case platform::FileClaim::Result::Claimed:
    // These two outcomes show nothing and leave taken_ false, so the run goes on to write.
    case platform::FileClaim::Result::Unavailable: break;
    }
}

}  // namespace mfrfiles
