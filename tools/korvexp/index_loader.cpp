#include "index_loader.h"

#include "dos/drives.h"
#include "dos/files.h"

namespace korvexp {

IndexLoader::IndexLoader(std::vector<std::string> paths) : paths_(std::move(paths)), thread_([this] { Run(); }) {}

IndexLoader::~IndexLoader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void IndexLoader::Run() {
    for (size_t i = 0; i < paths_.size(); ++i) {
        {
            // Its slot is free once the writer is done with the file two before.
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stop_ || i < done_ + 2; });
            if (stop_) return;
        }
        const size_t slot = i % 2;
        dos::File file;
        int rc = file.Open(paths_[i], dos::OpenMode::Read);
        if (rc == dos::kOk) rc = images_[slot].Load(file);
        results_[slot] = rc;
        shown_[slot] = rc == dos::kOk ? std::string() : dos::HostPath(paths_[i]);
        if (shown_[slot].empty()) shown_[slot] = paths_[i];
        {
            std::lock_guard lock(mutex_);
            loaded_ = i + 1;
        }
        changed_.notify_all();
    }
}

IndexLoader::Loaded IndexLoader::Next() {
    std::unique_lock lock(mutex_);
    const size_t n = taken_++;
    done_ = n;   // asking for the next file, the writer is done with the one before
    changed_.notify_all();
    changed_.wait(lock, [&] { return loaded_ > n; });
    const size_t slot = n % 2;
    return {&images_[slot], results_[slot], shown_[slot]};
}

}  // namespace korvexp
