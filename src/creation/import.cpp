// The import of a directory's files list: the user picks the list with the
// file selector, sees its first lines, drags the margin point to where the
// descriptions begin and the first file stands, and accepts; without a list
// the directory is analysed fully, and it may also be skipped or the whole
// creation stopped.
#include "creation/import.h"

#include <algorithm>

#include "base/paths.h"
#include "creation/analysis.h"
#include "creation/tree.h"
#include "dos/codepage.h"
#include "dos/files.h"
#include "dos/video.h"
#include "settings/settings.h"
#include "tui/file_selector.h"
#include "tui/help.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace creation {

using namespace dos::literals;
using tui::Palette;
using tui::Role;

MarginPoint MarginOf(const settings::Settings& s) { return {s.importMarginColumn, s.importMarginRow}; }

void StoreMargin(settings::Settings& s, MarginPoint margin) {
    s.importMarginColumn = static_cast<uint8_t>(margin.column);
    s.importMarginRow = static_cast<uint8_t>(margin.row);
}

uint8_t MarginAttr(int col, int row, MarginPoint margin) {
    if (col == margin.column && row == margin.row) return 0x4F;
    if (col < margin.column || row < margin.row) return 0x1F;
    return 0x7F;
}

MarginPoint MarginAt(int mouseCol, int mouseRow) {
    return {std::clamp(mouseCol, 1, kPreviewColumns), std::clamp(mouseRow, 1, kPreviewRows)};
}

std::string PreviewLine(std::string_view line) {
    std::string shown = tui::ExpandTabs(line);
    if (shown.size() > kPreviewColumns) shown.resize(kPreviewColumns);
    return shown;
}

ImportButton NextButton(ImportButton b) {
    return static_cast<ImportButton>((static_cast<int>(b) + 1) % static_cast<int>(kImportButtons.size()));
}

tui::KeyCode HotKeyOf(ImportButton b) { return kImportButtons[static_cast<size_t>(b)].action; }

namespace {

constexpr int kHelpTopic = 11;
constexpr int kSelectorCol = 12, kSelectorRow = 3, kSelectorRows = 12;
constexpr uint8_t kPreviewAttr = 0x1F, kPathAttr = 0x07;

enum class Outcome { Done, Skipped, Again };

class ImportScreen {
public:
    ImportScreen(Creation& creation, std::string_view path)
        : creation_(creation), path_(path.substr(0, base::kMaxPath)) {}

    // One cycle: the list chosen, shown and measured, then a button's action.
    Outcome Cycle() {
        DrawBackground();
        ChooseList();
        ShowPreview();
        tui::StatusLine("");
        DrawButtons();
        DrawMarker();
        return Carry(Decide());
    }

private:
    void DrawBackground() {
        tui::FlushKeyboard();
        tui::FillArea(1, 1, dos::kColumns, 22, Palette(Role::MainBackground1));
        tui::HorizontalLine(1, 23, dos::kColumns, 2, 0x1F);
        tui::WriteAt(1, 22, kPathAttr, std::string(dos::kColumns, ' '));
        tui::WriteCentred(22, kPathAttr, "Analyse : " + path_.substr(0, 70));
        tui::StatusLine("Sélectionnez la liste ASCII. Réglez la marge. Esc si aucune liste. [F1:Aide]"_cp);
        selected_ = ImportButton::Accept;
    }

    // The file selector on the directory, with the mask it leaves kept. The
    // list may be picked in another directory: it is read where it was picked.
    void ChooseList() {
        settings::Settings& s = creation_.settings;
        tui::SelectorRequest request;
        request.path = path_;
        request.filter = s.importMask.substr(0, tui::kFilterMax);
        request.maxRows = kSelectorRows;
        request.dirsUnfiltered = true;
        tui::SelectorEntry chosen;
        tui::KeyCode key = tui::key::None;
        tui::SelectFile(kSelectorCol, kSelectorRow, request, chosen, key);
        s.importMask = request.filter;
        listPath_ = key == tui::key::Enter ? base::JoinPath(request.path, chosen.name) : "";
    }

    // The first 21 lines of the list, or why there are none.
    void ShowPreview() {
        dos::TextFile list;
        haveList_ = !listPath_.empty() && list.Open(listPath_) == dos::kOk;
        if (!haveList_) {
            tui::WriteCentred(10, kPreviewAttr, "Aucun fichier sélectionné"_cp);
            tui::WriteCentred(11, kPreviewAttr, "Choisissez ACCEPTE pour création automatique"_cp);
            return;
        }
        tui::StatusLine("Lecture du fichier");
        std::string line;
        for (int row = 1; row <= kPreviewRows && list.ReadLine(line); ++row)
            tui::WriteAt(1, row, kPreviewAttr, PreviewLine(line));
        list.Close();
    }

    tui::AreaLook ButtonLook() const {
        return {.shadow = Palette(Role::MainBackground1), .focus = static_cast<int>(selected_) + 1};
    }
    void DrawButtons() { tui::DrawAreas(kImportButtons, ButtonLook()); }

    // Only the attribute bytes change: the preview's text stays.
    void DrawMarker() {
        const MarginPoint margin = MarginOf(creation_.settings);
        tui::HideMouse();
        for (int row = 1; row <= kPreviewRows; ++row)
            for (int col = 1; col <= kPreviewColumns; ++col)
                dos::Video().memory[tui::CellOffset(col, row) + 1] = MarginAttr(col, row, margin);
        tui::ShowMouse();
    }

    // The margin point follows the mouse, which stays inside the preview,
    // until the left button is released; it stays where the button was let go.
    void DragMargin() {
        tui::SetMouseArea(1, 1, kPreviewColumns, kPreviewRows);
        tui::HideMouse();
        do {
            DrawMarker();
            FollowMouse();
        } while (tui::MouseButtonsAre(tui::kLeftButton));
        FollowMouse();
        DrawMarker();
        tui::ShowMouse();
        tui::SetMouseArea(1, 1, dos::kColumns, dos::kRows);
    }

    void FollowMouse() const {
        // Each read polls the machine: column first, then row, in that order.
        const int col = tui::MouseColumn();
        const int row = tui::MouseRow();
        StoreMargin(creation_.settings, MarginAt(col, row));
    }

    tui::KeyCode Poll() {
        for (;;) {
            const tui::Event input = tui::PollEvent();
            if (input.IsKey()) {
                if (input.Extended() || input.ch == tui::key::Tab) return tui::OneByteKey(input);
                if (input.ch == tui::key::Enter) return HotKeyOf(selected_);
                continue;
            }
            const MarginPoint margin = MarginOf(creation_.settings);
            const tui::Area marginPoint = {.kind = tui::AreaKind::Click, .col = margin.column, .row = margin.row};
            if (tui::HitAreas(std::span(&marginPoint, 1), {}, input).area) {
                DragMargin();
                continue;
            }
            if (const tui::AreaHit hit = tui::HitAreas(kImportButtons, ButtonLook(), input); hit.area) return hit.value;
        }
    }

    ImportButton Decide() {
        for (;;) {
            switch (tui::KeyCode k = Poll()) {
            case tui::key::Tab:
                selected_ = NextButton(selected_);
                DrawButtons();
                break;
            case tui::key::AltA:
                selected_ = ImportButton::Help;
                DrawButtons();
                tui::ShowContextHelp();
                break;
            case tui::key::AltC:
                selected_ = ImportButton::Accept;
                DrawButtons();
                if (haveList_ && creation_.settings.importMarginColumn == kPreviewColumns) {
                    tui::MessageBox(tui::BoxKind::Inform, 0, "La marge n'est pas réglée. Voyez l'aide SVP"_cp);
                    break;
                }
                return ImportButton::Accept;
            case tui::key::AltH: return ImportButton::Change;
            case tui::key::AltP: return ImportButton::Skip;
            case tui::key::AltQ: return ImportButton::Quit;
            default: (void)k; break;
            }
        }
    }

    Outcome Carry(ImportButton action) {
        switch (action) {
        case ImportButton::Accept:
            if (haveList_) {
                const settings::Settings& s = creation_.settings;
                IndexDirectory(creation_, path_, {listPath_, s.importMarginColumn, s.importMarginRow});
            } else {
                AnalyseDirectory(creation_, path_);
            }
            return Outcome::Done;
        case ImportButton::Skip:
            return tui::MessageBox(tui::BoxKind::Confirm, 0, "Cette opération abandonne l'analyse du répertoire courant"_cp)
                       ? Outcome::Skipped
                       : Outcome::Again;
        case ImportButton::Quit:
            if (!tui::MessageBox(tui::BoxKind::Confirm, 0, "Cette opération abandonne l'opération complète"_cp)) return Outcome::Again;
            creation_.continueCreation = false;
            return Outcome::Skipped;
        default: return Outcome::Again;
        }
    }

    Creation& creation_;
    std::string path_;
    std::string listPath_;
    bool haveList_ = false;
    ImportButton selected_ = ImportButton::Accept;
};

}  // namespace

void ImportDirectory(Creation& creation, std::string_view path) {
    // A directory without archives is passed over without a question.
    if (!HasArchives(path.substr(0, base::kMaxPath), creation.settings.decompressorExt)) return;
    tui::SetHelpContext(3, 2, 17, kHelpTopic);
    ImportScreen screen(creation, path);
    while (screen.Cycle() == Outcome::Again) {}
}

}  // namespace creation
