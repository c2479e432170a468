// The help compiler: KORVANE.HLP from the topics' UTF-8 sources.
//   korvhelp OUTPUT.HLP SOURCE...
// Each source's file name starts with its topic number; a topic without a
// source is left empty and shows nothing. Any fault of a source (see
// help_source.h) stops the build with the topic and the line named.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "help_source.h"
#include "host_file.h"
#include "tui/help_file.h"

namespace {

namespace fs = std::filesystem;
namespace help_file = tui::help_file;

// The 18 bytes the viewer never reads: a name, and Ctrl-Z so that TYPE stops there.
constexpr std::string_view kSignature = "KORVANE AIDE V1\r\n\x1A";
static_assert(kSignature.size() == help_file::kSignatureSize);

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: korvhelp OUTPUT.HLP SOURCE...\n");
        return 2;
    }
    std::vector<help_file::Topic> topics(help_file::kTopics);
    std::vector<std::string> sourceOf(help_file::kTopics);
    for (int i = 2; i < argc; ++i) {
        const fs::path source = argv[i];
        const int topic = korvhelp::TopicOfFileName(source.filename().string());
        if (topic == 0) {
            std::fprintf(stderr, "korvhelp: %s: the file name must start with a topic number from 1 to %d\n",
                         argv[i], help_file::kTopics);
            return 1;
        }
        const size_t index = static_cast<size_t>(topic - 1);
        if (!sourceOf[index].empty()) {
            std::fprintf(stderr, "korvhelp: help topic %d has two sources: %s and %s\n", topic,
                         sourceOf[index].c_str(), argv[i]);
            return 1;
        }
        sourceOf[index] = argv[i];
        std::string text, error;
        if (!host::ReadHostFile(source, text)) {
            std::fprintf(stderr, "korvhelp: cannot read %s\n", argv[i]);
            return 1;
        }
        if (!korvhelp::CompileSource(topic, argv[i], text, topics[index], error)) {
            std::fprintf(stderr, "korvhelp: %s\n", error.c_str());
            return 1;
        }
    }
    if (!host::WriteHostFile(argv[1], help_file::BuildHelpFile(topics, kSignature))) {
        std::fprintf(stderr, "korvhelp: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
