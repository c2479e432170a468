#pragma once
// The directory index files of an export read one ahead of the writer, on a
// thread of their own: while one directory is written, the next is read,
// checked and unscrambled. Only that thread touches the DOS layer while it
// runs.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/dir_image.h"

namespace korvexp {

class IndexLoader {
public:
    // The DOS paths, in the order the writer takes them.
    explicit IndexLoader(std::vector<std::string> paths);
    ~IndexLoader();
    IndexLoader(const IndexLoader&) = delete;
    IndexLoader& operator=(const IndexLoader&) = delete;

    struct Loaded {
        const catalogue::DirectoryImage* image;   // valid until the next call of Next
        int result;                               // of opening and loading it
        std::string shown;                        // the file's name as the user knows it (its host path)
    };
    // The next file, in order; waits until it is read.
    Loaded Next();

private:
    void Run();

    std::vector<std::string> paths_;
    catalogue::DirectoryImage images_[2];
    int results_[2] = {0, 0};
    std::string shown_[2];
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t loaded_ = 0;   // files read so far
    size_t taken_ = 0;    // files handed to the writer
    size_t done_ = 0;     // files the writer is done with: all taken but the last
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace korvexp
