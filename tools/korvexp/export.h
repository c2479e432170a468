#pragma once
// Reading a catalogue for the export: KORVANE.IDX read whole first (the disks
// and their directories), then each directory index file in turn, read one
// ahead on a thread of its own (IndexLoader) and handed to the writer.
// Nothing is ever opened for writing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "command_line.h"
#include "writers.h"

namespace korvexp {

struct ExportReport {
    // A French sentence naming what could not be read.
    std::function<void(const std::string&)> problem;
    // Files written so far, the disk being written and how many will be.
    std::function<void(uint64_t files, int disk, int disks)> progress;
};

// Exports every disk, or the one numbered `disk` (1-based; 0 for all), of the
// catalogue in the DOS directory programDir. Returns kExitDone, kExitDamaged
// when index files were skipped, or kExitFailed when there is no catalogue
// to read or no such disk.
ExitCode ExportCatalogue(std::string_view programDir, int disk, Writer& writer, const ExportReport& report);

}  // namespace korvexp
