#pragma once
// The members a reader decodes inside the adapter land in new private files
// of the target (".korv-XXXXXX"), to be renamed to their places once all is
// read. The bytes written are bounded, whatever the archive declares: a
// member stops at its declared size, its cap (MemberCap) or what is left of
// the run's bytes, and is then removed and listed as stopped with why.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "byte_sink.h"
#include "selection.h"

namespace dostools {

// How a reader ended a member: all its bytes given, its data found damaged,
// or the sink took no more.
enum class Filled { Whole, Damaged, Stopped };

enum class Written { Whole, Failed, PastBound };

class Landing {
public:
    // landed gives each path landed ("/" between its directories) its private file.
    Landing(const std::string& dir, const Limits& limits, std::map<std::string, std::string>& landed,
            std::vector<Refusal>& stopped)
        : dir_(dir), limits_(limits), landed_(landed), stopped_(stopped) {}

    // The member listed as listed, declaring declared bytes, written by
    // fill through the sink it is given and dated mtime. Nothing is left of
    // a member that fails (damaged, or the file cannot be written) or is
    // stopped.
    Written Land(const std::string& listed, uint64_t declared, time_t mtime,
                 const std::function<Filled(const ByteSink&)>& fill);

private:
    std::string dir_;
    const Limits& limits_;
    std::map<std::string, std::string>& landed_;
    std::vector<Refusal>& stopped_;
    uint64_t total_ = 0;
};

}  // namespace dostools
