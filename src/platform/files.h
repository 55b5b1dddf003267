#pragma once
// The files the system reads and writes: single-byte Windows-1252 text,
// converted to and from UTF-8 at the file boundary; lines ending in CR LF,
// LF or CR alike when read and in CR LF when written. Named files are
// looked up without regard to case, as Windows finds them. Failures throw
// platform::Error with the number the screens test (53 file not found,
// 70 permission denied, 71 disk not ready, 75 path/file access, 76 path
// not found). A file written into a missing folder is 76 and into a folder
// that cannot be written 70, each naming the folder; 71 comes from
// requireOutputFolder, for an output folder that is missing or cannot be
// written, and from copyFile into a missing folder.

#include "platform/error.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// Paths and UTF-8 text: names inside the program are UTF-8 on every system.
fs::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const fs::path& path);

// ---- Finding files -------------------------------------------------------

// The file or folder `name` in `folder` whatever the case of its letters
// ("sales.csv" finds "SALES.CSV"), as the path with the name found; nothing
// when absent. `name` may hold sub-folders ("data/sales.csv", also with
// backslashes), each matched the same way. An exact match wins over others.
std::optional<fs::path> findFile(const fs::path& folder, std::string_view name);
// As findFile, but when something is missing: the parts found as spelt on
// disk, the rest as given; the name to create a new file under.
fs::path resolveFile(const fs::path& folder, std::string_view name);
// Error 53 for a file `name` that `folder` does not hold, naming it:
// "File not found: " and its path (as resolveFile gives it).
Error fileNotFound(const fs::path& folder, std::string_view name);
// Do two names match as Windows matches them (letters without regard to case)?
bool sameFileName(std::string_view a, std::string_view b);

// ---- Reading text --------------------------------------------------------

// The lines of a text, split at CR LF, LF or CR; a final line ending adds no
// empty line after it.
std::vector<std::string> splitLines(std::string_view text);

// The values of one line of comma-separated values as they are read back:
// blanks and tabs around a value dropped; a value that opens with a double
// quote is the text up to the closing quote, commas and blanks included.
// A line that breaks the rule still gives its values (an unclosed quote
// runs to the end of the line, text between a closing quote and the next
// comma is passed over), and says what it broke, for readers that refuse it.
struct CommaValues {
    enum class Fault { None, NoClosingQuote, TextAfterQuote };
    std::vector<std::string> values;
    Fault fault = Fault::None;
};
CommaValues readCommaValues(std::string_view line);

// Reads a Windows-1252 text file line by line as UTF-8.
class LineReader {
public:
    // Error 53 when the file is missing, 76 when its folder is, 75 when it
    // cannot be opened.
    explicit LineReader(const fs::path& file);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its ending; false at the end of the file.
    bool next(std::string& line);
    // Lines returned so far (the number of the last line read).
    std::size_t lineNumber() const { return lineNumber_; }

private:
    bool fill();

    std::FILE* file_ = nullptr;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool eof_ = false;
    std::size_t lineNumber_ = 0;
};

// The whole file as UTF-8, line endings untouched.
std::string readTextFile(const fs::path& file);
// The whole file's bytes as they are (a picture, say).
std::string readFileBytes(const fs::path& file);
// The whole file as UTF-8 lines.
std::vector<std::string> readLines(const fs::path& file);

// ---- Fixed-width fields --------------------------------------------------

// Windows-1252 bytes that `utf8` takes in a file.
std::size_t fileWidth(std::string_view utf8);
// `utf8` made exactly `width` file bytes: padded right with blanks, or cut
// (keeping the left end) when longer.
std::string fixedField(std::string_view utf8, std::size_t width);

// ---- Writing text --------------------------------------------------------

// A new temporary name beside `target`: "~" + its name + "." + 8 hex digits
// + ".tmp", the pattern of every file the system builds before renaming it
// into place.
fs::path temporaryName(const fs::path& target);

// A file written under a temporary name in the target's folder; commit()
// renames it into place, replacing a file of that name (whatever stands
// there, a link or a FIFO included, is replaced, never written through or
// waited on). In a folder that lets only a file's owner replace it (a group
// folder with its sticky bit set), another user's file at the name cannot
// be replaced: where it is a regular file with no other name that this user
// may write, the finished bytes are written into it where it stands (it
// stays its owner's). There, one writer at a time as far as the file
// system's locks reach (not where it takes none, nor between two machines
// whose locks on a share do not meet): another writer of the file is
// waited for (fileio::inPlaceWait, told to the thread's run while it lasts:
// RunOfThisThread), then refused; and the disk's room for the new bytes is
// taken before the first byte changes, so that a full disk leaves the file
// as it was. A stop, or a failing disk, while the bytes go in leaves it
// incomplete: the new bytes from its start, the rest of its earlier ones
// after them. Anything else at the name is refused, naming the file and
// why, and left as it was.
// Destroyed without commit() (a run that failed), it removes the temporary
// file and leaves the target as it was. While it lives, its temporary file
// is locked (flock, where the file system takes locks), so that
// removeTemporaryLeftovers at any workstation leaves it.
class AtomicFile {
public:
    // Who may read the file while it is written, and once it is placed: as
    // the user's umask lets them, or no one but the user who writes it (its
    // temporary file made so, before its first byte), for a copy of bytes
    // that not everyone may read.
    enum class Readers { AsUmaskLets, MakerOnly };

    // Error 76 when the target's folder is missing, 70 when it cannot be
    // written, each naming the folder.
    explicit AtomicFile(fs::path target, Readers readers = Readers::AsUmaskLets);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Bytes as they go into the file. Error 61 when the disk is full.
    void write(std::string_view bytes);
    // Flushes to the disk and renames into place. When it cannot be put in
    // place, the error of the file system's refusal (70 permission denied,
    // 75 and others), naming the file and the reason; of a write where it
    // stands (61 disk full, 57, 70 another member is writing it), naming the
    // file, the reason and how it is left: as it was, incomplete, or with
    // the zeros that took its room added at its end.
    void commit();
    // The two halves of commit(), for files put in place together
    // (commitTogether): the data on the disk and the file closed; then the
    // rename (or the writing in place).
    void finish();
    void place();

    const fs::path& target() const { return target_; }
    const fs::path& temporaryPath() const { return temp_; }
    bool committed() const { return committed_; }
    // How place() left the file it was writing where it stands when it
    // failed after changing it (a disk that failed midway): `as` "incomplete",
    // or "with 4096 zero bytes added at its end", and `why`; both empty
    // when it left the file as it was. `zeros`: the zero bytes at its end
    // that `as` names.
    struct Left {
        std::string as;
        std::string why;
        std::uintmax_t zeros = 0;
    };
    const Left& leftChanged() const { return leftChanged_; }

private:
    bool holdTemporary();
    void release() noexcept;
    void discard() noexcept;
    void startWriteback() noexcept;

    fs::path target_;
    fs::path temp_;
    std::FILE* file_ = nullptr;
    int hold_ = -1;                   // holds the temporary file's lock until it is placed or removed
    std::size_t sinceWriteback_ = 0;  // bytes written since the last startWriteback()
    bool committed_ = false;
    Left leftChanged_;
};

// A Windows-1252 text file written through an AtomicFile.
class TextFileWriter {
public:
    explicit TextFileWriter(fs::path target) : file_(std::move(target)) {}

    // The line followed by CR LF.
    void writeLine(std::string_view utf8);
    // Text without a line ending.
    void write(std::string_view utf8);
    void commit() { file_.commit(); }

    const fs::path& target() const { return file_.target(); }
    const fs::path& temporaryPath() const { return file_.temporaryPath(); }
    bool committed() const { return file_.committed(); }
    std::size_t linesWritten() const { return lines_; }
    AtomicFile& file() { return file_; }

private:
    AtomicFile file_;
    std::size_t lines_ = 0;
    std::string bytes_;  // the line being written, kept for the next one's bytes
};

// Puts the files in place together or not at all: when one of them cannot
// be placed, those placed before it get their earlier contents back (or are
// removed when they are new), each as it was placed (a file written where it
// stands gets its earlier bytes back where it stands), as does the one that
// failed where it was left incomplete. The error of the file that failed (61
// or 57 when the data cannot be written), its description naming it and
// saying how the set is left: unchanged, back as it was, or each file that
// could not be put back named with how it is left. The files not committed
// remove their temporary files when destroyed.
void commitTogether(const std::vector<AtomicFile*>& files);

// Removes what an interrupted writer of `target` left behind: the files of
// its temporary name pattern ("~<name>.<8 hex digits>.tmp") in its folder
// that no writer holds (a live AtomicFile's, of any process, stays), and
// symbolic links at such names; nothing else.
void removeTemporaryLeftovers(const fs::path& target) noexcept;
// The same for every file name in `folder` that `ofTarget` accepts: for a
// writer whose file's name changes from run to run (a dated name).
void removeTemporaryLeftovers(const fs::path& folder, const std::function<bool(std::string_view)>& ofTarget) noexcept;

// The name whose temporary name `entry` is; nothing when it is none.
std::optional<std::string> temporaryNameBase(std::string_view entry);
// Whether a file name is one of the temporary names of a file named `base`.
bool isTemporaryNameOf(const std::string& entry, const std::string& base);

// ---- Folders and whole files ---------------------------------------------

bool fileExists(const fs::path& file);
bool folderExists(const fs::path& folder);
// Can a file be created in the folder? (Tries it.)
bool folderIsWritable(const fs::path& folder);
// Error 71 unless the folder exists and can be written: an output drive.
void requireOutputFolder(const fs::path& folder);
// Creates the folder and any missing parents; Error 76 when it cannot.
void createFolder(const fs::path& folder);

// Copies `from` to `to`, replacing a file of that name. The copy is written
// under a temporary name and renamed into place, so a failed copy leaves
// `to` as it was. Error 53 when `from` is missing, 71 when the folder of
// `to` is missing, 70 when it cannot be written, 75 when `to` is `from`
// itself.
void copyFile(const fs::path& from, const fs::path& to);
// Error 53 when the file is missing, 75 when it cannot be deleted.
void deleteFile(const fs::path& file);
// Deletes the file when it is there; false when it was not, or could not be
// deleted.
bool deleteFileIfExists(const fs::path& file) noexcept;
// Renames (or moves within a drive). Error 53 when `from` is missing, 58
// when `to` exists, 76 when the folder of `to` is missing.
void renameFile(const fs::path& from, const fs::path& to);
// The names of the files in a folder (not sub-folders), sorted without regard
// to case; empty when the folder is missing.
std::vector<std::string> listFiles(const fs::path& folder);

// ---- Room on the disk ----------------------------------------------------

// The room free to this user on the disk of `folder`; 0 where it cannot be
// told.
std::uintmax_t freeRoom(const fs::path& folder);
// A size as the user reads it: "512 KB", "12.3 MB", "4.2 GB".
std::string sizeText(std::uintmax_t bytes);

}  // namespace platform
