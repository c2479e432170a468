#include "dos/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "dos/drives.h"
#include "support/temp_drives.h"

namespace {

std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DosPrinter, AFileTargetReceivesTheBytesAsSent) {
    testing_support::TempDrives drives;
    std::string out = drives.Host('C', "lpt1.prn");
    dos::LoadMachineFile("C: " + drives.Host('C') + "\nLPT1: " + out + "\n");
    EXPECT_TRUE(dos::PrinterReady());
    EXPECT_TRUE(dos::PrinterWrite("\x0f" "DOOM.ZIP\r\n\x82t\x82\r\n"));
    dos::PrinterClose();
    EXPECT_TRUE(dos::PrinterWrite("second\r\n"));
    dos::PrinterClose();
    EXPECT_EQ(ReadHost(out), "\x0f" "DOOM.ZIP\r\n\x82t\x82\r\nsecond\r\n");

    dos::LoadMachineFile("C: " + drives.Host('C') + "\nLPT1: /nonexistent/dir/lpt1.prn\n");
    EXPECT_FALSE(dos::PrinterReady());
    EXPECT_FALSE(dos::PrinterWrite("x"));
    dos::LoadMachineFile("C: " + drives.Host('C') + "\n");
    EXPECT_FALSE(dos::PrinterReady());
}

TEST(DosPrinter, ACommandTargetIsFedThroughAPipeWithoutAShell) {
    testing_support::TempDrives drives;
    std::string out = drives.Host('C', "printed.txt");
    drives.MakeFile('C', "print.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$1\"\ncat >> \"$1\"\n");
    chmod(drives.Host('C', "print.sh").c_str(), 0755);
    dos::LoadMachineFile("C: " + drives.Host('C') + "\nLPT1: |" + drives.Host('C', "print.sh") + " " + out +
                         " ;$(touch PWNED)\n");
    EXPECT_TRUE(dos::PrinterReady());
    EXPECT_TRUE(dos::PrinterWrite("hello\n"));
    dos::PrinterClose();
    EXPECT_EQ(ReadHost(out), out + "|;$(touch|PWNED)|hello\n");
    EXPECT_FALSE(drives.Exists('C', "PWNED)"));

    dos::LoadMachineFile("LPT1: |no-such-printer-command-here\n");
    EXPECT_FALSE(dos::PrinterReady());
}

TEST(DosPrinter, TheCaptureOfTestsIsAlwaysReady) {
    dos::LoadMachineFile("Z: /\n");
    std::string buffer;
    dos::SetPrinterCapture(&buffer);
    EXPECT_TRUE(dos::PrinterReady());
    EXPECT_TRUE(dos::PrinterWrite("\x1b" "E"));
    dos::SetPrinterCapture(nullptr);
    EXPECT_EQ(buffer, "\x1b" "E");
    EXPECT_FALSE(dos::PrinterReady());
}

}  // namespace
