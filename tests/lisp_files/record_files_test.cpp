// sndtin and sndtout: records of 1720 bytes written, deleted and listed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files_host.h"
#include "platform/replacement_faults.h"

namespace {

namespace fs = std::filesystem;
using files_test::DriveHost;
using zyn::test::readFile;

constexpr std::size_t kRecord = 1720;

// A record whose text is followed by its NUL and then by filler bytes that must travel with it.
std::string record(const std::string& text, char filler = '.') {
  std::string bytes = text + '\0';
  bytes.resize(kRecord, filler);
  return bytes;
}

std::string records(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += record("r" + std::to_string(i), static_cast<char>('A' + i % 26));
  return bytes;
}

const char* const kNewFileMessage = "Cannot find the file, a new file will be opened!";

TEST(RecordWrite, CreatesAMissingFileWithOneRecord) {
  DriveHost host;
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 0 "first"))"), "T");
  const std::string bytes = readFile(host / "rec.dat");
  ASSERT_EQ(bytes.size(), kRecord) << "exactly one record";
  EXPECT_EQ(bytes.substr(0, 6), std::string("first\0", 6)) << "the text and its NUL";
  EXPECT_NE(host.printed().find(kNewFileMessage), std::string::npos);
}

TEST(RecordWrite, WritesInPlaceAndLengthensTheFile) {
  DriveHost host;
  host.write("rec.dat", record("one", '#'));
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 2 "three"))"), "T");
  std::string bytes = readFile(host / "rec.dat");
  ASSERT_EQ(bytes.size(), 3 * kRecord) << "record 2 ends at 5160 bytes";
  EXPECT_EQ(bytes.substr(0, kRecord), record("one", '#')) << "record 0 untouched";
  EXPECT_EQ(bytes.substr(2 * kRecord, 6), std::string("three\0", 6));

  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 0.9 "1"))"), "T") << "a real index is truncated to 0";
  bytes = readFile(host / "rec.dat");
  EXPECT_EQ(bytes.substr(0, kRecord), std::string("1\0e\0", 4) + record("one", '#').substr(4))
      << "the new text over the old one; the bytes after the old NUL carried along";
  EXPECT_EQ(host.printed().find(kNewFileMessage), std::string::npos) << "the file was there";
  EXPECT_EQ(host.eval(R"((sndtout "C:\\rec.dat"))"), R"(("1" "" "three"))")
      << "the gap the system fills with zero bytes: an empty text";
}

TEST(RecordWrite, RefusesWhatDoesNotFit) {
  DriveHost host;
  host.write("rec.dat", records(2));
  const std::string before = readFile(host / "rec.dat");
  EXPECT_EQ(host.eval("(sndtin \"C:\\\\rec.dat\" 0 \"" + std::string(kRecord, 'x') + "\")"), "nil")
      << "a text of 1720 bytes leaves no room for its NUL";
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" -1 "x"))"), "nil") << "no record before the first";
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat"))"), "nil") << "no index";
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" "0" "x"))"), "nil") << "the index is not a number";
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 0 5))"), "nil") << "the text is not a string";
  EXPECT_EQ(host.eval(R"((sndtin 7 0 "x"))"), "nil") << "the file is not a string";
  EXPECT_EQ(readFile(host / "rec.dat"), before) << "nothing changed";
  EXPECT_EQ(host.eval("(sndtin \"C:\\\\rec.dat\" 1 \"" + std::string(kRecord - 1, 'y') + "\")"), "T")
      << "1719 bytes and the NUL fill the record";
  EXPECT_EQ(readFile(host / "rec.dat").substr(kRecord), std::string(kRecord - 1, 'y') + '\0');
}

TEST(RecordDelete, RemovesOneRecordAndKeepsTheRest) {
  DriveHost host;
  host.write("rec.dat", records(3));
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 0))"), "T") << "two records remain";
  EXPECT_EQ(readFile(host / "rec.dat"), records(3).substr(kRecord)) << "records 1 and 2, whole, now 0 and 1";
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 1))"), "T");
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 0))"), "nil") << "the last record went: none remains";
  EXPECT_EQ(readFile(host / "rec.dat"), "") << "an empty file";
  EXPECT_EQ(files_test::namesIn(host.root()), std::vector<std::string>{"rec.dat"}) << "no temporary file left";
}

TEST(RecordDelete, AnIndexNoRecordHasKeepsEveryRecord) {
  DriveHost host;
  host.write("rec.dat", records(3));
  for (const char* index : {"3", "-1", "40000.0"}) {
    EXPECT_EQ(host.eval(std::string(R"((sndtin "C:\\rec.dat" )") + index + ")"), "nil") << "index " << index;
    EXPECT_EQ(readFile(host / "rec.dat"), records(3)) << "index " << index << ": every record kept";
  }
}

TEST(RecordDelete, KeepsBytesBeyondTheLastWholeRecord) {
  DriveHost host;
  const std::string tail = "a partly written record";
  host.write("rec.dat", records(2) + tail);
  EXPECT_EQ(host.eval(R"((sndtout "C:\\rec.dat"))"), R"(("r0" "r1"))") << "whole records only";
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 2))"), "nil") << "the tail is no record";
  EXPECT_EQ(readFile(host / "rec.dat"), records(2) + tail);
  EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 0))"), "T");
  EXPECT_EQ(readFile(host / "rec.dat"), records(2).substr(kRecord) + tail) << "nothing of the user's lost";
}

TEST(RecordDelete, AFailedRewriteLeavesTheFileAsItWas) {
  DriveHost host;
  const std::string original = records(5);
  // One write per stretch of records kept or less: failing each of the first few writes, the
  // flush and the rename covers every step.
  for (int fault = 0; fault < 6; ++fault) {
    zyn::platform::ReplacementFaults faults;
    if (fault < 4) faults.failingWrite = static_cast<std::size_t>(fault + 1);
    faults.failFlush = fault == 4;
    faults.failRename = fault == 5;
    host.host().platformSettings().replacementFaults = faults;
    host.write("rec.dat", original);
    EXPECT_EQ(host.eval(R"((sndtin "C:\\rec.dat" 2))"), "nil") << "fault " << fault << ": failure is no success";
    EXPECT_EQ(readFile(host / "rec.dat"), original) << "fault " << fault << ": never a truncated original";
    EXPECT_EQ(files_test::namesIn(host.root()), std::vector<std::string>{"rec.dat"})
        << "fault " << fault << ": the temporary file is removed";
  }
}

TEST(RecordList, ListsAtMostAHundredRecords) {
  DriveHost host;
  std::string bytes;
  std::string expected = "(";
  for (int i = 0; i < 150; ++i) {
    bytes += record("text" + std::to_string(i));
    if (i < 100) expected += (i ? " \"text" : "\"text") + std::to_string(i) + "\"";
  }
  expected += ")";
  host.write("many.dat", bytes);
  EXPECT_EQ(host.eval(R"((sndtout "C:\\many.dat"))"), expected) << "150 records: the first 100";
  EXPECT_EQ(host.eval(R"((sndtin "C:\\many.dat" 149))"), "T") << "the last of 150 can be deleted";
  EXPECT_EQ(readFile(host / "many.dat"), bytes.substr(0, 149 * kRecord));
}

TEST(RecordList, GivesNilWithoutAWholeRecord) {
  DriveHost host;
  host.write("short.dat", std::string(kRecord - 1, 'x'));
  host.write("empty.dat", "");
  EXPECT_EQ(host.eval(R"((sndtout "C:\\short.dat"))"), "nil") << "one byte short of a record";
  EXPECT_EQ(host.eval(R"((sndtout "C:\\empty.dat"))"), "nil");
  EXPECT_EQ(host.eval(R"((sndtout "C:\\missing.dat"))"), "nil") << "cannot be opened";
  EXPECT_FALSE(fs::exists(host / "missing.dat")) << "sndtout creates nothing";
  host.write("nonul.dat", std::string(kRecord, 'z'));
  EXPECT_EQ(host.eval(R"((strlen (car (sndtout "C:\\nonul.dat"))))"), "1720")
      << "a record without a NUL: its text ends with the record";
}

TEST(RecordFiles, ChineseNamesAndTextsGoThroughTheCodePage) {
  DriveHost host;
  // 墙体 is C7 BD CC E5 in GBK, the default code page; the file's own name stays UTF-8 here.
  EXPECT_EQ(host.eval(R"((sndtin "C:\\记录.dat" 0 "墙体"))"), "T");
  const std::string bytes = readFile(host / "记录.dat");
  ASSERT_EQ(bytes.size(), kRecord) << "the file of the Chinese name";
  EXPECT_EQ(bytes.substr(0, 5), "\xC7\xBD\xCC\xE5" + std::string(1, '\0')) << "the text in GBK";
  EXPECT_EQ(host.eval(R"((sndtout "C:\\记录.dat"))"), R"(("墙体"))") << "and back";
}

TEST(RecordFiles, PlacesThatCannotBeUsed) {
  DriveHost host;
  fs::create_directory(host / "Folder");
  EXPECT_EQ(host.eval(R"((sndtin "C:\\Folder" 0 "x"))"), "nil") << "a folder is no record file";
  EXPECT_TRUE(fs::is_directory(host / "Folder"));
  EXPECT_NE(host.printed().find("Cannot open a new file!"), std::string::npos);
  EXPECT_EQ(host.eval(R"((sndtout "C:\\Folder"))"), "nil");
  host.write("file", "x");
  EXPECT_EQ(host.eval(R"((sndtin "C:\\file\\rec.dat" 0 "x"))"), "nil") << "a file where a folder is expected";
  EXPECT_EQ(readFile(host / "file"), "x");
  EXPECT_EQ(host.eval(R"((sndtin "C:\\Missing\\rec.dat" 0 "x"))"), "nil") << "no such folder";
}

TEST(RecordFiles, AFileThatCannotBeWritten) {
  // A read-only file is refused by the host itself, so this holds for the superuser too.
  DriveHost host;
  host.write("locked.dat", records(2));
  fs::permissions(host / "locked.dat", fs::perms::owner_read);
  EXPECT_EQ(host.eval(R"((sndtin "C:\\locked.dat" 0 "x"))"), "nil") << "cannot be opened for writing";
  fs::permissions(host / "locked.dat", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(host / "locked.dat"), records(2)) << "never created over";
}

}  // namespace
