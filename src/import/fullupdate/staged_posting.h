#pragma once
// The staged import's posting: the staged sales rows whose item and
// customer were both found become Item_Tracking rows, the staged on-hand
// quantities replace the stock of the whole item master, then the staging
// tables and the import files are cleared.
//
// One transaction over the main and the staging database takes the whole
// posting: the staged rows are read under its lock, and the new sales, the
// stock, the emptied staging tables and their "posted" marks are committed
// together or not at all. So the same rows are never posted twice: neither
// after a stop half-way nor when two workstations post at once (the second
// finds the marks and posts nothing). Staged sales whose item or customer
// was not found are not posted and not dropped: they stay in QB_Import, and
// the sales report is kept in the import folder under an archive name (so
// that it is not posted again and nothing in it is lost).

#include "import/engine/import_port.h"
#include "platform/value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace fullupdate {

enum class PostScope { Both, SalesOnly, InventoryOnly };
// By processSelect: 0 both, 1 sales only, any other value inventory only.
PostScope postScope(int processSelect);

struct PostingRequest {
    std::filesystem::path mainDb;
    std::filesystem::path stagingDb;
    std::filesystem::path importFolder;
    platform::DateTime now{};  // names the archived sales report
};

enum class PostingOutcome {
    Posted,     // posted, the staging tables and files cleared
    NotPosted,  // the user said No: nothing changed
    Failed,     // an error, shown: nothing posted
    // The staged rows were posted before (by another workstation meanwhile):
    // told, nothing posted again.
    AlreadyPosted,
};

struct PostingResult {
    PostingOutcome outcome = PostingOutcome::Failed;
    double shipped = 0;    // the posted quantities
    double inventory = 0;  // the posted on-hand quantities
    std::int64_t salesRows = 0;
    std::int64_t unposted = 0;  // staged sales kept: item or customer not found
    std::optional<std::filesystem::path> archived;
};

inline constexpr const char* kAlreadyPostedText =
    "This validated data has already been posted (by another workstation, or by an earlier posting).  Nothing was "
    "posted again; validate the import files again to post new data.";

// "Post Validated Data": the questions, the posting, the totals, the files.
PostingResult postValidatedData(const PostingRequest& request, PostScope scope, importengine::ImportPort& port);

// The invoice number of a staged invoice text: its whole part when it is a
// number of at most 6 characters, else 0.
std::int32_t invoiceNumber(const std::string& invoiceRef);
// "Invoices_20261214_093000.csv": where a sales report with unposted lines
// is kept.
std::string archiveName(const std::string& fileName, const platform::DateTime& at);

}  // namespace fullupdate
