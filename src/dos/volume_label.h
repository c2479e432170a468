#pragma once
// Volume labels of drives: the text of a label as DOS shows it, and the label
// a CD-ROM or a mounted image carries in its ISO 9660 volume descriptor.
#include <string>
#include <string_view>

namespace dos {

// Upper case in code page 437, at most 11 characters, no trailing blanks.
std::string LabelText(std::string_view utf8);

// The volume identifier of the ISO 9660 primary volume descriptor (sector 16)
// of a device or image file, upper case; "" when it is none.
std::string ReadIsoVolumeId(const std::string& hostFile);

// The device mounted at dir, from the text of /proc/self/mountinfo
// ("id parent dev root mountpoint options ... - type source ...").
std::string MountSourceOf(std::string_view mountinfo, std::string_view dir);

// The label of the disc mounted at a drive's root directory: the ISO volume
// identifier of the device or of a loop device's image, else the label udev
// gives the device; "" when the directory is no mount point.
std::string AutoLabel(const std::string& root);

}  // namespace dos
