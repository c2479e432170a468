#include "creation/tree_window.h"

#include <algorithm>
#include <vector>

#include "base/paths.h"
#include "creation/create_disk.h"
#include "creation/naming_dialog.h"
#include "creation/tree.h"
#include "creation/tree_buttons.h"
#include "dos/codepage.h"
#include "dos/files.h"
#include "settings/settings.h"
#include "tui/double_click.h"
#include "tui/event.h"
#include "tui/file_list_window.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/scroll_area.h"
#include "tui/state.h"
#include "tui/text.h"
#include "tui/window.h"

namespace creation {

namespace {

using namespace dos::literals;
using tui::Palette;
using tui::Role;
namespace key = tui::key;

constexpr int kHelpTopic = 9;
constexpr int kX1 = 3, kY1 = 2, kX2 = 55, kY2 = 21;
constexpr int kListLeft = 4, kListTop = 3, kListRight = 54, kListBottom = 20;
constexpr size_t kShownWidth = 50;
constexpr int kPathRow = 22, kPathWidth = 51;
constexpr int kFollowPauseMs = 100;
constexpr size_t kMaxLabel = 11;

constexpr std::string_view kChooseDirectory = "Sélectionnez le répertoire des fichiers compactés"_cp;

void DrawArrows() {
    tui::WriteAt(kX2, kListTop, Palette(Role::ListWindow30), "\x1E");
    tui::WriteAt(kX2, kListBottom, Palette(Role::ListWindow30), "\x1F");
}

void WritePath(std::string_view path) {
    tui::WriteAt(kListLeft, kPathRow, Palette(Role::Value5), tui::PadRight(path.substr(0, kPathWidth), kPathWidth));
}

// The display text cut to 50 characters; the brackets take no column, so the
// line fills the list area's 51 columns whether or not the cut kept them.
void DrawTreeLine(const TreeLine* line, int row, bool cursor) {
    if (!line) {
        tui::WriteAt(kListLeft, row, Palette(Role::ListWindow30), std::string(kShownWidth, ' '));
        return;
    }
    std::string text = line->display.substr(0, kShownWidth);
    const int brackets = static_cast<int>(std::count(text.begin(), text.end(), '[') +
                                          std::count(text.begin(), text.end(), ']'));
    text = tui::PadRight(text, kPathWidth + brackets);
    if (cursor) {
        const Role name = line->hasArchives ? Role::TreeChosenCursor34 : Role::TreeCursor33;
        tui::WriteHot(kListLeft, row, Palette(Role::TreeCursorBranches35), Palette(name), text);
    } else {
        const Role name = line->hasArchives ? Role::TreeChosen32 : Role::TreeLine31;
        tui::WriteHot(kListLeft, row, Palette(Role::TreeLine31), Palette(name), text);
    }
}

class TreeWindow {
public:
    TreeWindow(std::string drivePath, std::string_view programDir, AnalysisKind& kind,
               const std::function<void(const NewDisk&)>& create)
        : programDir_(programDir), kind_(kind), create_(create),
          area_(kListLeft, kListTop, kListRight, kListBottom, [this](int i, int row, bool cursor) {
              DrawTreeLine(i >= 0 && i < static_cast<int>(lines_.size()) ? &lines_[i] : nullptr, row, cursor);
          }) {
        naming_.drivePath = std::move(drivePath);
        naming_.kind = kind;
    }

    // Reads the tree, then lets the user choose; the chosen path, or empty.
    std::string Run();

private:
    void Open();
    void Read();
    bool StopAsked();
    tui::KeyCode NextInput();
    tui::KeyCode Poll();
    void ViewFiles();

    const settings::Settings& settings_ = settings::Current();
    std::string programDir_;
    AnalysisKind& kind_;
    const std::function<void(const NewDisk&)>& create_;
    DiskNaming naming_;
    std::vector<TreeLine> lines_;
    tui::ScrollArea area_;
    tui::ClickTracker clicks_;
    bool pauseAfterInput_ = false;
};

void TreeWindow::Open() {
    tui::SetHelpContext(3, 2, 19, kHelpTopic);
    tui::DrawFrame(59, 2, 76, 4, Palette(Role::TreeFrame29), 1);
    naming_.label = base::VolumeLabel(naming_.drivePath, kMaxLabel);
    tui::WriteAt(60, 3, Palette(Role::Value5), std::string((16 - naming_.label.size()) / 2, ' ') + naming_.label);
    const uint8_t a = Palette(Role::ListWindow30);
    tui::OpenWindow(kX1, kY1, kX2, kY2, {.frame = tui::FrameStyle::Single, .frameAttr = a, .closeBox = true});
    DrawArrows();
    for (TreeButton b : {TreeButton::View, TreeButton::Ok, TreeButton::Help, TreeButton::Quit}) DrawTreeButton(b);
}

// One look at the input while the tree is read: only Esc (or "[Q]uitte") and
// the help act; "[V]oir" and "[O]k" must wait for the end of the reading.
bool TreeWindow::StopAsked() {
    if (!tui::InputPending()) return false;
    tui::KeyCode k = tui::OneByteKey(tui::PollEvent());
    if (tui::KeyCode clicked = TreeButtonClicked(true); clicked != key::None) k = clicked;
    switch (k) {
    case key::AltV:
    case key::AltO: tui::Beep(); return false;
    case key::AltA: tui::ShowContextHelp(); return false;
    case key::Esc:
    case key::AltQ: {
        const bool stop =
            tui::MessageBox(tui::BoxKind::ConfirmAt, 5, "Annulez ou confirmez l'arrêt de la recherche"_cp);
        DrawArrows();
        return stop;
    }
    default: return false;
    }
}

void TreeWindow::Read() {
    TreeReading reading;
    const auto& exts = settings_.decompressorExt;
    reading.extensions = {exts[0], exts[1], exts[2]};
    reading.stopRequested = [this] { return StopAsked(); };
    reading.added = [this](const TreeLine& line) {
        lines_.push_back(line);
        area_.Appended(static_cast<int>(lines_.size()));
        WritePath(line.path);
    };
    ReadDriveTree(naming_.drivePath, reading);
    tui::FlushKeyboard();
}

tui::KeyCode TreeWindow::Poll() {
    for (;;) {
        const tui::Event e = tui::PollEvent();
        if (e.IsKey()) return tui::OneByteKey(e);
        if (area_.Wheel(e, kX2)) return key::None;
        const tui::SameLook sameLook;
        if (const auto k = area_.ListPointer(clicks_, kX2, kFollowPauseMs, pauseAfterInput_)) {
            if (*k == key::None) continue;
            return *k;
        }
        if (tui::CloseBoxClicked()) return key::Esc;
        if (tui::KeyCode k = TreeButtonClicked(true); k != key::None) return k;
    }
}

tui::KeyCode TreeWindow::NextInput() {
    WritePath(lines_[area_.Current()].path);
    area_.BeforeInput(clicks_, pauseAfterInput_, settings_.scrollDelay);
    return Poll();
}

void TreeWindow::ViewFiles() {
    tui::StatusLine("Listing des fichiers du répertoire. [Esc:Retour]"_cp);
    tui::FileListWindow(60, 5, 75, 21, lines_[area_.Current()].path, settings_.scrollDelay);
    DrawArrows();
    tui::StatusLine(kChooseDirectory);
}

std::string TreeWindow::Run() {
    Open();
    Read();
    tui::FlushKeyboard();
    tui::StatusLine(kChooseDirectory);
    for (;;) {
        tui::SetHelpContext(3, 2, 19, kHelpTopic);
        const tui::KeyCode k = NextInput();
        if (area_.HandleMoveKey(k)) continue;
        switch (k) {
        case key::Tab:
        case key::AltV: ViewFiles(); break;
        case key::Enter:
        case key::AltO: {
            // A disk's start path is kept in 79 characters: a deeper directory
            // is shown, but cannot be catalogued from.
            if (lines_[area_.Current()].path.size() > base::kMaxPath) {
                tui::Beep();
                break;
            }
            ClearTreeButton(TreeButton::View);
            const bool named = AskDiskName(naming_, lines_[area_.Current()].path);
            kind_ = naming_.kind;   // the choice stands for the next disk, named or not
            if (named) {
                tui::CloseWindow();
                create_({programDir_, naming_.chosenPath, naming_.title, naming_.label, naming_.date, "", naming_.kind});
                return naming_.chosenPath;
            }
            DrawTreeButton(TreeButton::View);
            break;
        }
        case key::Esc:
        case key::AltQ: tui::CloseWindow(); return "";
        case key::AltA: tui::ShowContextHelp(); break;
        default: break;
        }
    }
}

}  // namespace

void ShowTreeWindow(std::string& drivePath, std::string_view programDir, AnalysisKind& kind,
                    const std::function<void(const NewDisk&)>& create) {
    TreeWindow window(drivePath, programDir, kind, create);
    drivePath = window.Run();
}

}  // namespace creation
