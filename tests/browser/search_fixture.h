#pragma once
// Directory index files for the search tests, written by the catalogue's own
// writer from plain names and description lines.
#include <string>
#include <utility>
#include <vector>

#include "catalogue/dir_index.h"
#include "catalogue/records.h"
#include "dos/files.h"

namespace search_fixture {

struct Entry {
    std::string name;
    std::vector<std::string> lines;
    int32_t size = 1000;
};

// Writes the index file at a DOS path and returns its records as written.
inline std::vector<catalogue::FileRecord> WriteIndex(const std::string& path, const std::vector<Entry>& entries) {
    const std::string workPath = "C:\\SEARCH.WRK";
    dos::File work;
    work.Create(workPath);
    std::vector<catalogue::FileRecord> records;
    uint32_t at = 0;
    for (const Entry& e : entries) {
        catalogue::FileRecord r;
        r.name = e.name;
        r.size = e.size;
        r.descriptionOffset = static_cast<int32_t>(at);
        r.lineCount = static_cast<uint8_t>(e.lines.size());
        for (const std::string& line : e.lines) {
            std::vector<uint8_t> bytes{static_cast<uint8_t>(line.size())};
            bytes.insert(bytes.end(), line.begin(), line.end());
            work.Write(bytes);
            at += static_cast<uint32_t>(bytes.size());
        }
        records.push_back(r);
    }
    dos::File out;
    out.Create(path);
    catalogue::WriteDirectoryIndex(out, records, work);
    out.Close();
    work.Close();
    dos::DeleteFile(workPath);
    return records;
}

}  // namespace search_fixture
