#include "browser/print.h"

#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/print_format.h"
#include "catalogue/dir_index.h"
#include "dos/printer.h"
#include "settings/settings.h"
#include "translation/dictionary.h"
#include "base/paths.h"
#include "tui/input.h"
#include "tui/text.h"

namespace browser {

namespace {

// Every description line of a file, as stored; a line that cannot be read
// ends the description there.
std::vector<std::string> DescriptionLines(dos::File& index, const catalogue::FileRecord& file) {
    std::vector<std::string> lines;
    uint32_t offset = static_cast<uint32_t>(file.descriptionOffset);
    std::string line;
    for (int i = 0; i < file.lineCount; ++i) {
        if (catalogue::ReadDescriptionLine(index, offset, line) != dos::kOk) break;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void PrintDescriptions(BrowserState& s) {
    if (!base::PrinterReady(1)) {
        tui::Beep();
        tui::FlushKeyboard();
        return;
    }
    translation::PersonalDictionaryHeld personal;   // one reading of PERSO.DIC for the whole printout
    LineTranslator translate;
    if (s.showingTranslation) translate = [](std::string_view line) { return translation::TranslateLine(line); };
    PrintOutput out(settings::Current(), translate);
    auto add = [&](const catalogue::FileRecord& file) { out.AddFile(file.name.View(), DescriptionLines(s.index, file)); };
    if (s.markedCount > 0) {
        for (const catalogue::FileRecord& file : s.files)
            if (file.mark) add(file);
    } else if (s.Count() > 0) {
        add(s.CurrentFile());
    }
    // The printer was ready; one that then takes nothing beeps.
    if (!dos::PrinterWrite(out.Bytes())) tui::Beep();
    dos::PrinterClose();
    tui::FlushKeyboard();
}

}  // namespace browser
