/*
 * Finds the label of a mounted disc and brings it to DOS form. The search goes from a drive's root
 * directory to its mount source in the kernel's mount table, then to the ISO volume identifier of
 * the device or of a loop device's image, and last to udev's link names. An empty string stands
 * for nothing found.
 */
#include "dos/volume_label.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dos/codepage.h"
#include "dos/files_host.h"
#include "dos/iso9660.h"
#include "dos/names.h"

namespace dos {
namespace {

std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A device label from udev's by-label links ("\x20" escapes a blank).
std::string UdevLabel(const std::string& device) {
    std::error_code ec;
    std::string real = RealOr(device);
    for (const auto& e : std::filesystem::directory_iterator("/dev/disk/by-label", ec)) {
        if (RealOr(e.path().string()) != real) continue;
        std::string name = e.path().filename().string(), out;
        for (size_t i = 0; i < name.size(); ++i) {
            // Both hex digits must be there; i += 3 and the loop's own step then pass all four
            // characters, so "A\x20B" becomes "A B".
            if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size()) {
                out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                out += name[i];
            }
        }
        return out;
    }
    return "";
}

}  // namespace

std::string LabelText(std::string_view utf8) {
    // Converted first, so that the cut at 11 counts one byte per character. Blanks go last, since
    // the cut can leave one at the end: "MY DISC 01 X" ends as "MY DISC 01".
    std::string label = DosUpper(Utf8ToCp437(utf8));
    if (label.size() > 11) label.resize(11);
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
}

std::string MountSourceOf(std::string_view mountinfo, std::string_view dir) {
    auto unescape = [](const std::string& f) {
        std::string out;
        for (size_t i = 0; i < f.size(); ++i) {
            // A first other character at i + 4 or beyond, npos included, means three octal digits
            // follow: "\040" becomes a blank.
            bool octal = f[i] == '\\' && i + 3 < f.size() && f.find_first_not_of("01234567", i + 1) >= i + 4;
            if (octal) {
                out += static_cast<char>(std::stoi(f.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                out += f[i];
            }
        }
        return out;
    };
    std::istringstream in{std::string(mountinfo)};
    std::string line, source;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string f, mountPoint;
        for (int i = 0; i < 5 && fields >> f; ++i)
            if (i == 4) mountPoint = unescape(f);
        if (mountPoint != dir) continue;
        // The optional fields before "-" vary in number, so type and source are found from the
        // dash.
        while (fields >> f && f != "-") {}
        std::string type, src;
        if (fields >> type >> src) source = unescape(src);   // the last mount on top wins
    }
    return source;
}

std::string ReadIsoVolumeId(const std::string& hostFile) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; lseek then fails there
    // and no image is opened.
    int fd = open(hostFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    const off_t size = lseek(fd, 0, SEEK_END);   // a device tells its size this way too
    auto image = size > 0 ? iso::Image::Open(iso::ReadFromDescriptor(fd), static_cast<uint64_t>(size)) : nullptr;
    close(fd);
    return image ? LabelText(image->VolumeId()) : "";
}

std::string AutoLabel(const std::string& root) {
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream mountinfo;
    mountinfo << in.rdbuf();
    std::string source = MountSourceOf(mountinfo.str(), root);
    if (source.empty() || !source.starts_with("/dev/")) return "";
    std::string name = source.substr(5);
    if (name.starts_with("loop")) {
        std::string backing = ReadFirstLine("/sys/block/" + name + "/loop/backing_file");
        // The image's answer is final, even when empty; only without a backing file name does the
        // search go on to the device.
        if (!backing.empty()) return ReadIsoVolumeId(backing);
    }
    std::string id = ReadIsoVolumeId(source);
    return id.empty() ? LabelText(UdevLabel(source)) : id;
}

}  // namespace dos
