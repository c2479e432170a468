#pragma once
// The dialog that names a new disk and chooses how its descriptions are
// obtained, over the tree window and with that window's buttons.
#include <string>
#include <string_view>

#include "creation/create_disk.h"

namespace creation {

constexpr size_t kMaxTitle = 30;

// What the dialog shows and fills in; the tree window owns it, so that the
// title survives a cancelled dialog.
struct DiskNaming {
    std::string drivePath;    // "D:"
    std::string chosenPath;   // the directory to catalogue, set when the dialog opens
    std::string label;        // the volume label
    std::string date;         // today, set when the dialog opens
    std::string title;        // accent-folded upper case, at most 30 characters
    AnalysisKind kind = AnalysisKind::Import;
};

// true when left with Enter or "[O]k"; the choice of analysis is naming.kind.
bool AskDiskName(DiskNaming& naming, std::string_view currentPath);

// The two lines of the choice box with their marks.
std::string FullAnalysisChoice(bool marked);
std::string ImportChoice(bool marked);

}  // namespace creation
