// Windows-1252 text files: reading lines, fixed-width records, writing.

#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include <cstdlib>

namespace platform {

// ---- Reading text --------------------------------------------------------

std::vector<std::string> splitLines(std::string_view text)
{
    // Each CR, LF or CR LF ends a line, and a CR followed by LF counts once. Empty lines between
    // two ends are kept. Example: "a\r\nb\n\nc" gives "a", "b", "", "c".
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line end becomes the last line. A final line end adds no empty line, and
    // empty text gives no lines at all.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

// Splits one line at commas. Blanks and tabs before a value are skipped, and an unquoted value
// also loses trailing ones. A quoted value runs to the next quote, so commas inside it stay in the
// value and it cannot hold a quote. Only the first fault is kept, and reading goes on after it.
// Example: ` "a,b" , c ` gives "a,b" and "c". An empty line gives one empty value, and a trailing
// comma gives a final empty value.
CommaValues readCommaValues(std::string_view line)
{
    CommaValues read;
    const auto fault = [&](CommaValues::Fault f) {
        if (read.fault == CommaValues::Fault::None)
            read.fault = f;
    };
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // With no closing quote, the rest of the line is the value and reading ends.
            if (close == std::string_view::npos) {
                fault(CommaValues::Fault::NoClosingQuote);
                value = std::string(line.substr(i + 1));
                i = line.size();
            } else {
                value = std::string(line.substr(i + 1, close - i - 1));
                const std::size_t comma = line.find(',', close + 1);
                i = comma == std::string_view::npos ? line.size() : comma;
                // Anything but blanks and tabs between the closing quote and the next comma is
                // left out of the value and flagged.
                if (line.substr(close + 1, i - close - 1).find_first_not_of(" \t") != std::string_view::npos)
                    fault(CommaValues::Fault::TextAfterQuote);
            }
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            value = std::string(line.substr(i, end - i));
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
                value.pop_back();
            i = end;
        }
        read.values.push_back(std::move(value));
        if (i >= line.size())
            return read;
        ++i;  // past the comma
    }
}

LineReader::LineReader(const fs::path& file) : file_(fileio::openForReading(file)) {}

LineReader::~LineReader()
{
    std::fclose(file_);
}

// Refills the buffer with the next block of up to 64 KiB and restarts pos_ at its start. Once a
// read brings nothing without an error, eof_ stays set and no further read is made. A read error
// throws.
bool LineReader::fill()
{
    if (eof_)
        return false;
    buffer_.resize(1 << 16);
    const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.resize(n);
    pos_ = 0;
    if (n == 0) {
        if (std::ferror(file_))
            throw fileio::readError();
        eof_ = true;
    }
    return n > 0;
}

// Gathers the bytes up to the next CR, LF or CR LF, even across block boundaries. The line end is
// left out, and the bytes are converted to UTF-8 and counted. Returns false only when the file is
// spent and no bytes are left. A last line without an end is still returned, and a file ending in
// a line end yields no extra empty line.
bool LineReader::next(std::string& line)
{
    std::string bytes;
    bool ended = false;
    while (!ended && (pos_ < buffer_.size() || fill())) {
        std::size_t i = pos_;
        while (i < buffer_.size() && buffer_[i] != '\r' && buffer_[i] != '\n')
            ++i;
        bytes.append(buffer_, pos_, i - pos_);
        pos_ = i;
        // The block ended inside the line: fetch the next one and keep appending.
        if (i == buffer_.size())
            continue;
        ended = true;
        const bool cr = buffer_[pos_++] == '\r';
        // The LF of a CR LF may start the next block.
        if (cr && (pos_ < buffer_.size() || fill()) && buffer_[pos_] == '\n')
            ++pos_;
    }
    if (!ended && bytes.empty())
        return false;
    line = cp1252ToUtf8(bytes);
    ++lineNumber_;
    return true;
}

// Reads the whole file as raw bytes in 64 KiB blocks. The file is closed before a read error is
// thrown.
std::string readFileBytes(const fs::path& file)
{
    std::FILE* f = fileio::openForReading(file);
    std::string bytes;
    std::string block(1 << 16, '\0');
    std::size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), f)) > 0)
        bytes.append(block, 0, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        throw fileio::readError();
    return bytes;
}

std::string readTextFile(const fs::path& file) { return cp1252ToUtf8(readFileBytes(file)); }

std::vector<std::string> readLines(const fs::path& file)
{
    return splitLines(readTextFile(file));
}

// ---- Fixed-width fields --------------------------------------------------

std::size_t fileWidth(std::string_view utf8)
{
    return cp1252Length(utf8);
}

// Pads with blanks or cuts so the field's cp1252Length is exactly `width`. Lengths are counted as
// cp1252Length gives them, not in UTF-8 bytes. Example: a text of length 3 at width 5 gets two
// blanks; one of length 7 is cut by cutToCp1252.
std::string fixedField(std::string_view utf8, std::size_t width)
{
    const std::size_t have = cp1252Length(utf8);
    if (have > width)
        return std::string(cutToCp1252(utf8, width));
    return std::string(utf8) + std::string(width - have, ' ');
}

// ---- Writing text --------------------------------------------------------

void TextFileWriter::write(std::string_view utf8)
{
    file_.write(utf8ToCp1252(utf8));
}

// Reuses the member buffer bytes_ for every line. The converted text and its CR LF go out in a
// single write, and the line is counted; write() adds no line end and counts nothing.
void TextFileWriter::writeLine(std::string_view utf8)
{
    bytes_.clear();
    appendCp1252(bytes_, utf8);
    bytes_ += "\r\n";
    file_.write(bytes_);
    ++lines_;
}

}  // namespace platform
