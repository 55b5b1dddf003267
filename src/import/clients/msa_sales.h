#pragma once
// The sales files of the MSA client screens: a check that reads the whole
// file, logs its findings (and writes them to the dated warnings file where
// the client has one), refuses the file when a customer is not found (where
// the client's rules say so) and otherwise asks; then, on Yes, a posting of
// the usable lines, with the on-hand quantities of the Palvero file, in one
// transaction. A failure anywhere leaves the sales record and the stock as
// they were, and the file in place.
//
// The run holds its file from the reading to its deletion, so a second
// workstation cannot post it meanwhile; lines the sales record already holds
// (a run stopped after its commit) are posted again only when the user says
// so.

#include "import/clients/msa_sources.h"
#include "import/engine/import_port.h"
#include "import/engine/sales_run.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace importclients {

// What a check found, in file order.
struct MsaCheck {
    std::vector<importengine::SalesLine> lines;             // the usable ones
    std::vector<std::pair<std::int32_t, double>> onHand;    // item and on-hand value of each usable line
    std::vector<std::string> log;                           // the check's log
    std::vector<std::string> postingLog;                    // the posting's: what it leaves out or changes
    std::vector<std::string> fileLines;                     // the warnings file's lines
    MsaCounts counts;
    int blanks = 0;  // lines with an empty customer field
    double units = 0;
};

MsaCheck checkMsaSales(const std::vector<std::string>& fileLines, const MsaSalesRules& rules,
                       const importengine::Masters& masters, bool suppressItemWarnings, importengine::ImportPort& port);

struct MsaSalesRequest {
    std::filesystem::path mainDbPath;
    std::filesystem::path importFolder;
    std::filesystem::path dataFolder;  // of the warnings files
    MsaClient client = MsaClient::Morvath;
    // Drumlee's "Suppress Blank Customer Warnings": the item and blank
    // account lines held back, still counted.
    bool suppressWarnings = false;
};

importengine::SalesRunResult runMsaSales(const MsaSalesRequest& request, importengine::ImportPort& port);

// "warnings" + yyyymmdd + "_" + hhmmss + ".txt" of the clock's time.
std::string datedWarningsName();

}  // namespace importclients
