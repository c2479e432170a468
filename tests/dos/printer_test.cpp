#include "dos/printer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>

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
                         " -P \"Office Laser\" ;$(touch PWNED)\n");
    EXPECT_TRUE(dos::PrinterReady());
    EXPECT_TRUE(dos::PrinterWrite("hello\n"));
    dos::PrinterClose();
    EXPECT_EQ(ReadHost(out), out + "|-P|Office Laser|;$(touch|PWNED)|hello\n");
    EXPECT_FALSE(drives.Exists('C', "PWNED)"));

    dos::LoadMachineFile("LPT1: |no-such-printer-command-here\n");
    EXPECT_FALSE(dos::PrinterReady());
}

TEST(DosPrinter, AFifoWithoutAReaderIsNotReadyAndNeverBlocks) {
    testing_support::TempDrives drives;
    std::string fifo = drives.Host('C', "spool");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    dos::LoadMachineFile("C: " + drives.Host('C') + "\nLPT1: " + fifo + "\n");
    auto opened = std::async(std::launch::async, [] { return dos::PrinterOpen(); });
    if (opened.wait_for(std::chrono::seconds(3)) == std::future_status::timeout) {
        close(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));   // lets the waiting open go
        opened.wait();
        dos::PrinterClose();
        FAIL() << "the printer waited for a reader";
    }
    EXPECT_FALSE(opened.get());

    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(dos::PrinterWrite("page\f"));
    dos::PrinterClose();
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 5);
    EXPECT_EQ(std::string(got), "page\f");
    close(reader);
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

namespace {

TEST(DosPrinter, ACommandThatStopsReadingOrNeverEndsIsLeftBehind) {
    testing_support::TempDrives drives;
    dos::LoadMachineFile("C: " + drives.Host('C') + "\nLPT1: |sleep 60\n");
    ASSERT_TRUE(dos::PrinterReady());
    auto printed = std::async(std::launch::async, [] {
        const bool ok = dos::PrinterWrite(std::string(1 << 20, 'x'));   // far more than a pipe holds
        dos::PrinterClose();
        return ok;
    });
    ASSERT_NE(printed.wait_for(std::chrono::seconds(30)), std::future_status::timeout) << "the printer hung";
    EXPECT_FALSE(printed.get());
}

}  // namespace
