#pragma once
// The settings record and the settings file KORVANE.DAT. One record serves the
// whole program; the exit rewrites the file only when the record differs from
// what the file held, whoever changed it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

struct Settings {
    std::string backupDate = "00/00/00";
    std::string backupDrive = "A";
    std::string importMask = "*.*";
    std::string copierPath = "XCOPY.EXE";
    std::string copierParams = "/Y";
    // Three decompressor slots; index 0 is slot 1.
    std::array<std::string, 3> decompressorPath{"ARJ.EXE", "LHA.EXE", "PKUNZIP.EXE"};
    std::array<std::string, 3> decompressorParams{"e -y", "e -m -c", "-e -d -o"};
    std::array<std::string, 3> decompressorExt{".ARJ", ".LZH", ".ZIP"};
    std::string destinationDir = "C:\\TEMP";   // the current drive's letter replaces C at load
    std::string destinationParams;
    std::string descriptionFileNames = "FILE_ID.DIZ DESC.SDI";
    std::string nameSearchText;                // at most 12 characters
    std::string textSearchText;                // at most 128 characters
    bool searchFromStart = true;
    bool searchMarkFound = true;
    bool searchPause = false;
    bool searchClearMarks = true;
    bool pauseAfterDosRun = true;
    bool changeDirOnExit = false;
    bool resetSearch = false;
    bool flagCopiedTitles = true;
    bool keepMarks = true;
    bool print130Columns = false;
    bool confirmQuit = true;
    bool translationColour = true;
    bool autoTranslation = false;
    uint16_t scrollDelay = 0;                  // milliseconds
    uint16_t beepTone = 1500;                  // hertz
    uint8_t importMarginColumn = 80;
    uint8_t importMarginRow = 1;
    uint8_t optionsLine = 1;
    std::string printerStartSequence = "15";
    std::string printerEndSequence = "18";
    std::string printerBoldOn = "27 69";
    std::string printerBoldOff = "27 70";

    bool operator==(const Settings&) const = default;
};

constexpr size_t kNameSearchMax = 12;
constexpr size_t kTextSearchMax = 128;

// The program-wide record.
Settings& Current();
// Whether it differs from what the settings file holds (as loaded or last saved).
bool Modified();
// The record as it stands taken for what the file holds (a start without a file).
void TakeAsStored();

// Creation asks the decompressors for the description files by these names,
// then reads and deletes them in the program directory: each must be a plain
// 8.3 name there (no drive, no directory, no wildcard), in either case.
bool IsDescriptionFileName(std::string_view name);
// The blank-separated names of the text that are such names; false when one is not.
std::string PlainDescriptionFileNames(std::string_view names, bool& allPlain);

// The defaults, with the destination directory on the given drive.
Settings Defaults(char currentDrive);

// The file's contents as a record: lines 2 to 43 over base. A first line other
// than "V 1.4" gives base unchanged; a short file or a bad number line leaves
// the values concerned as they are in base. Description file names that are
// not plain names are dropped.
Settings ParseSettings(std::string_view text, const Settings& base);
// The 43 lines of the file, each ended by CR LF.
std::string FormatSettings(const Settings& s);

// Defaults on the current drive, then the file when it opens; that record is
// then what the file holds.
void LoadSettings(std::string_view path);
// Rewrites the file from the record in one piece; a short beep when it cannot be written.
void SaveSettings(std::string_view path);

}  // namespace settings
