#pragma once
// The globals a MULTICAT screen reads (the main database, the output and
// data folders, the extract's flags), pointed at a fixture's folders for the
// life of the object and put back as they were afterwards.

#include "multicat_fixture.h"

#include "shell/globals.h"

namespace mctest {

class FixtureGlobals {
public:
    explicit FixtureGlobals(const MulticatFixture& f, int msaIncludePrices = 0) : saved_(shell::globals())
    {
        shell::Globals& g = shell::globals();
        g.mainDbPath = f.dbPath;
        g.msaOutputPath = f.output;
        g.dataPath = f.dataPath;
        g.shipperFlag = true;
        g.altNumFlag = false;
        g.msaIncludePrices = msaIncludePrices;
    }
    ~FixtureGlobals() { shell::globals() = saved_; }
    FixtureGlobals(const FixtureGlobals&) = delete;
    FixtureGlobals& operator=(const FixtureGlobals&) = delete;

private:
    shell::Globals saved_;
};

}  // namespace mctest
