// Folders and whole files: existence, creation, copies, deletes and renames.

#include "platform/file_io.h"
#include "platform/files.h"

#include <system_error>

namespace platform {

// ---- Folders and whole files ---------------------------------------------

bool fileExists(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool folderExists(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

bool folderIsWritable(const fs::path& folder)
{
    if (!folderExists(folder))
        return false;
    try {
        AtomicFile probe(folder / "probe");
        return true;  // the probe removes itself
    } catch (const Error&) {
        return false;
    }
}

void requireOutputFolder(const fs::path& folder)
{
    if (!folderIsWritable(folder))
        throw Error(err::DriveNotReady);
}

void createFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !folderExists(folder))
        throw Error(err::PathNotFound);
}

void copyFile(const fs::path& from, const fs::path& to)
{
    std::FILE* in = fileio::openForReading(from);
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closeIn{in};

    std::error_code ec;
    if (fs::is_directory(to, ec))
        throw Error(err::PathFileAccess);
    // A copy to an output drive whose folder is not there: the drive is not ready.
    if (!folderExists(fileio::folderOf(to)))
        throw Error(err::DriveNotReady);
    // A copy onto itself would empty the only copy; refuse it, whatever the
    // spelling of the two names.
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec))
        throw Error(err::PathFileAccess);

    AtomicFile out(to);
    std::string buffer(1 << 16, '\0');
    for (;;) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n > 0)
            out.write(std::string_view(buffer.data(), n));
        if (n < buffer.size()) {
            if (std::ferror(in))
                throw fileio::readError();
            break;
        }
    }
    out.commit();
}

void deleteFile(const fs::path& file)
{
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) {
        const fs::path parent = file.parent_path();
        throw Error(!parent.empty() && !folderExists(parent) ? err::PathNotFound : err::FileNotFound);
    }
    if (fs::is_directory(status) || !fs::remove(file, ec) || ec)
        throw Error(err::PathFileAccess);
}

bool deleteFileIfExists(const fs::path& file) noexcept
{
    std::error_code ec;
    if (fs::is_directory(file, ec))
        return false;
    return fs::remove(file, ec) && !ec;
}

void renameFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::exists(from, ec))
        throw Error(err::FileNotFound);
    if (!folderExists(fileio::folderOf(to)))
        throw Error(err::PathNotFound);
    if (fs::exists(to, ec)) {
        // A new spelling of the same name is a rename, not a clash.
        const bool same = fs::equivalent(from, to, ec);
        if (!same)
            throw Error(58);  // file already exists
    }
    fs::rename(from, to, ec);
    if (!ec)
        return;
    if (ec == std::errc::cross_device_link && fs::is_regular_file(from)) {
        copyFile(from, to);
        deleteFile(from);
        return;
    }
    throw Error(err::PathFileAccess);
}

// ---- Room on the disk ----------------------------------------------------

std::uintmax_t freeRoom(const fs::path& folder)
{
    std::error_code ec;
    const auto space = fs::space(folder, ec);
    return ec ? 0 : space.available;
}

std::string sizeText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t kib = 1024, mib = kib * 1024, gib = mib * 1024;
    if (bytes < mib)
        return std::to_string((bytes + kib - 1) / kib) + " KB";
    const std::uintmax_t unit = bytes < gib ? mib : gib;
    const std::uintmax_t tenths = (bytes * 10 + unit / 2) / unit;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + (unit == mib ? " MB" : " GB");
}

}  // namespace platform
