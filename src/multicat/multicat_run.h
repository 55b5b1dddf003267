#pragma once
// The run state of a MULTICAT report screen: the members it shares with the
// programme-file screen (the week, the counts and totals, the file names,
// the overwrite option), and those of its own: the programme text in full,
// the header values, the on-hand total, the combined-file flag and the
// listing written. The extract, the writer and the run summary share it; it
// lives as long as the screen and nothing of it is stored.
//
// strProgram holds the first 8 characters of the programme text here (the
// dispatch key, and what the run summary's copy command compares); the
// whole text is strProgramM. qCount only mirrors the hidden quarter check
// box: a MULTICAT file always reports the stock on hand.

#include "mfrfiles/programme_run.h"
#include "multicat/file_variant.h"

#include <filesystem>
#include <string>

namespace multicat {

struct MulticatRun : mfrfiles::ProgrammeRun {
    double ttlOnHand = 0;  // units on hand

    std::string strProgramM;                // the programme text, trimmed
    std::filesystem::path listingFileName;  // the on-hand listing written beside the file

    // HID values.
    std::string MulticatID;
    std::string MulticatTest = " ";  // "T" for test data
    std::string MulticatInterval;
    std::string measuresBID;
    std::string measuresSID;
    std::string measuresPUR;

    bool COMBINED_FILE = false;
    bool excludeTaxJurisdiction = false;  // "Exclude Tax Jurisdiction" (TOB screen)

    void setHeader(const HeaderValues& h)
    {
        MulticatID = h.MulticatID;
        MulticatInterval = h.MulticatInterval;
        measuresBID = h.measuresBID;
        measuresSID = h.measuresSID;
        measuresPUR = h.measuresPUR;
    }
};

}  // namespace multicat
