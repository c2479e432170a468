/*
 * Turns catalogue records into either CSV rows or an HTML page, both written straight into a
 * shared Output. The caller runs Begin, then for each disk BeginDisk, one Directory or Skipped per
 * directory, and EndDisk, and last End; the HTML tags opened by one call are closed by a later
 * one, so that order matters. Both forms send a file's seven fields through PutFile and differ
 * there only in the escaping and the separators they pass. A new or moved column therefore has to
 * be changed in PutFile, in both header rows and in the style sheet's column rules.
 */
#include "writers.h"

#include "browser/browse_logic.h"
#include "export_text.h"

namespace korvexp {

namespace {

// The two separators go out unescaped, as markup. They also close the field before them and open
// the next, so the caller writes just the opening of the first field and the closing of the last.
struct FileFields {
    Escape escape;
    std::string_view between;       // what stands between two fields
    std::string_view beforeLines;   // and before the description
};

// A file's fields in their columns' order: name, size, date and time,
// attributes, operation, mark, then its description lines joined by line feeds.
void PutFile(Output& out, const catalogue::FileRecord& file, std::span<const std::string_view> lines,
             const FileFields& form) {
    // IsoDateTime may return a view into this array, and the loop below views the attributes
    // string too, so both must live until the loop ends.
    std::array<char, 19> date;
    const std::string attributes = browser::FormatAttributes(file.attributes);
    PutText(out, file.name.View(), form.escape);
    out.Put(form.between);
    PutNumber(out, file.size);
    for (std::string_view field : {IsoDateTime(file.dateTime, date), std::string_view(attributes),
                                   Operation(file.operation), Mark(file.mark)}) {
        out.Put(form.between);
        out.Put(field);
    }
    out.Put(form.beforeLines);
    // Line feeds go between lines, not after them: three lines give two line feeds, and a file
    // without a description gives an empty field.
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k) out.Put('\n');
        PutText(out, lines[k], form.escape);
    }
}

// A row is the six columns of Lead followed by the seven of PutFile, matching the thirteen names
// of the header. Disks have no rows of their own, so a skipped directory, or one without files,
// leaves no trace in the table.
class CsvWriter final : public Writer {
public:
    explicit CsvWriter(Output& out) : out_(out) {}

    void Begin(std::span<const ExportDisk>) override {
        bool first = true;
        for (std::string_view name : {"Disque", "Titre", "Label", "Date du disque", "Répertoire", "Commentaire",
                                      "Fichier", "Taille", "Date", "Attributs", "Opération", "Marque", "Description"}) {
            if (!first) out_.Put(',');
            Quoted(name, false);
            first = false;
        }
        out_.Put("\r\n");
    }
    void BeginDisk(const ExportDisk&) override {}

    void Directory(const ExportDisk& disk, size_t d, const catalogue::DirectoryImage& index) override {
        const catalogue::DiskRecord& r = disk.record;
        const catalogue::DirRecord& dir = disk.dirs[d];
        // The disk and directory columns are the same for every file here, so they are escaped
        // once and then copied as they are; passing them through PutText again would double their
        // quotes twice.
        const std::string lead = Lead(disk.number, r, dir);
        const auto files = index.Files();
        for (size_t f = 0; f < files.size(); ++f) {
            const catalogue::FileRecord& file = files[f];
            out_.Put(lead);
            // Lead ends after a comma, so this quote opens the file name; the one put after
            // PutFile closes the description.
            out_.Put('"');
            PutFile(out_, file, index.Lines(f), {.escape = Escape::Csv, .between = "\",\"", .beforeLines = "\",\""});
            out_.Put("\"\r\n");
        }
    }
    void Skipped(const ExportDisk&, size_t) override {}
    void EndDisk() override {}
    void End() override {}

private:
    void Quoted(std::string_view value, bool cp437) {
        out_.Put('"');
        if (cp437) PutText(out_, value, Escape::Csv);
        else PutUtf8(out_, value, Escape::Csv);
        out_.Put('"');
    }

    // The fields every row of a directory begins with, up to the file's, with their commas.
    std::string Lead(int number, const catalogue::DiskRecord& r, const catalogue::DirRecord& dir) {
        // An Output without a file keeps all its text in memory, so View gives the whole lead at
        // the end.
        Output text;
        PutNumber(text, number);
        for (std::string_view field : {r.title.View(), r.label.View()}) {
            text.Put("\",\"");
            PutText(text, field, Escape::Csv);
        }
        text.Put("\",\"");
        // A date that cannot be converted comes back as the disk's own text, which is why the
        // result is still escaped.
        PutText(text, IsoDiskDate(r.date.View()), Escape::Csv);
        for (std::string_view field : {dir.path.View(), dir.comment.View()}) {
            text.Put("\",\"");
            PutText(text, field, Escape::Csv);
        }
        text.Put("\",");
        // The text so far lacks its very first quote, added here: disk 3 begins as
        // "3","title","label", and so on, ending in a comma. The result is a copy because the view
        // dies with the local Output.
        return "\"" + std::string(text.View());
    }

    Output& out_;
};

// The column rules go by position: the second column, the size, is set to the right, and the first
// three do not wrap. The body opened here is closed by End.
constexpr std::string_view kHtmlHead =
    "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>Catalogue KORVANE</title>\n<style>\n"
    "body{font-family:sans-serif;margin:1em 2em;color:#111;background:#fff}\n"
    "h2{margin-top:2em;border-bottom:2px solid #246}\n"
    "table{border-collapse:collapse;margin-bottom:1.5em}\n"
    "th,td{border:1px solid #bbb;padding:2px 6px;vertical-align:top;text-align:left}\n"
    "th{background:#dde4ee}\n"
    "td:nth-child(2){text-align:right}\n"
    "td:nth-child(-n+3){white-space:nowrap}\n"
    "pre{margin:0;font-family:\"DejaVu Sans Mono\",\"Courier New\",monospace;line-height:1.15}\n"
    ".endommage{color:#a00}\n"
    "</style>\n</head>\n<body>\n<h1>Catalogue KORVANE</h1>\n";

// Each entry of the table of contents links to an id that BeginDisk or Heading writes later; both
// sides build it with DiskId and DirId, so the two cannot drift apart.
class HtmlWriter final : public Writer {
public:
    explicit HtmlWriter(Output& out) : out_(out) {}

    void Begin(std::span<const ExportDisk> disks) override {
        out_.Put(kHtmlHead);
        if (disks.empty()) {
            out_.Put("<p>Aucun disque dans le catalogue.</p>\n");
            return;
        }
        out_.Put("<nav>\n<h2>Disques</h2>\n<ol>\n");
        for (const ExportDisk& disk : disks) {
            Link(DiskId(disk), disk.record.title.View());
            // The list of directories nests inside the disk's own entry, which Link left open; its
            // closing tag comes after this block, whether or not there are directories.
            if (!disk.dirs.empty()) {
                out_.Put("\n<ol>\n");
                for (size_t d = 0; d < disk.dirs.size(); ++d) {
                    Link(DirId(disk, d), disk.dirs[d].path.View());
                    out_.Put("</li>\n");
                }
                out_.Put("</ol>\n");
            }
            out_.Put("</li>\n");
        }
        out_.Put("</ol>\n</nav>\n");
    }

    void BeginDisk(const ExportDisk& disk) override {
        const catalogue::DiskRecord& r = disk.record;
        out_.Put("<section class=\"disque\" id=\"" + DiskId(disk) + "\">\n<h2 class=\"titre\">");
        Text(r.title.View());
        out_.Put("</h2>\n<p>Label : <b class=\"label\">");
        Text(r.label.View());
        out_.Put("</b> · catalogué le <b class=\"date\">");
        Text(IsoDiskDate(r.date.View()));
        // Both counts come from the disk's record, not from what gets exported, so a skipped
        // directory does not lower them.
        out_.Put("</b> · " + std::to_string(r.totalFiles) + " fichiers dans " + std::to_string(r.dirCount) +
                 " répertoires</p>\n");
    }

    void Directory(const ExportDisk& disk, size_t d, const catalogue::DirectoryImage& index) override {
        Heading(disk, d);
        out_.Put("<table class=\"fichiers\">\n<thead><tr><th>Fichier</th><th>Taille</th><th>Date</th><th>Attributs</th>"
                 "<th>Opération</th><th>Marque</th><th>Description</th></tr></thead>\n<tbody>\n");
        const auto files = index.Files();
        for (size_t f = 0; f < files.size(); ++f) {
            const catalogue::FileRecord& file = files[f];
            // The columns are told apart by their place, as the header names
            // them. The line end after <pre> is dropped by HTML readers, so an
            // empty first line of a description stays.
            out_.Put("<tr><td>");
            PutFile(out_, file, index.Lines(f),
                    {.escape = Escape::Html, .between = "</td><td>", .beforeLines = "</td><td><pre>\n"});
            out_.Put("</pre></td></tr>\n");
        }
        out_.Put("</tbody>\n</table>\n");
    }

    void Skipped(const ExportDisk& disk, size_t d) override {
        // The heading is written even without a table, since the table of contents already links
        // to its id.
        Heading(disk, d);
        out_.Put("<p class=\"endommage\">Fichier d'index endommagé : répertoire non exporté.</p>\n");
    }

    void EndDisk() override { out_.Put("</section>\n"); }
    void End() override { out_.Put("</body>\n</html>\n"); }

private:
    void Text(std::string_view cp437) { PutText(out_, cp437, Escape::Html); }
    static std::string DiskId(const ExportDisk& disk) { return "d" + std::to_string(disk.number); }
    // Directory indexes start at 0 but ids at 1: the first directory of disk 3 is "d3-1".
    static std::string DirId(const ExportDisk& disk, size_t d) { return DiskId(disk) + "-" + std::to_string(d + 1); }

    // An entry of the table of contents, left open for what it holds.
    void Link(const std::string& id, std::string_view text) {
        out_.Put("<li><a href=\"#" + id + "\">");
        Text(text);
        out_.Put("</a>");
    }

    void Heading(const ExportDisk& disk, size_t d) {
        const catalogue::DirRecord& dir = disk.dirs[d];
        out_.Put("<h3 class=\"repertoire\" id=\"" + DirId(disk, d) + "\"><span class=\"chemin\">");
        Text(dir.path.View());
        out_.Put("</span> <i class=\"commentaire\">");
        Text(dir.comment.View());
        out_.Put("</i></h3>\n");
    }

    Output& out_;
};

}  // namespace

// The writer keeps a reference to out, which must outlive it. A format other than Html gets the
// CSV writer.
std::unique_ptr<Writer> MakeWriter(Format format, Output& out) {
    if (format == Format::Html) return std::make_unique<HtmlWriter>(out);
    return std::make_unique<CsvWriter>(out);
}

}  // namespace korvexp
