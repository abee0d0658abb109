#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

// File helpers shared by the platform services that keep files in their data
// folder. Each reports failure through its result and an error text; none
// throws.
namespace engine::service_files {

// Creates the folder (and its parents) when missing; a folder created here
// gets mode 0700.
bool EnsureDataDir(const std::filesystem::path& dir, std::string& error);

// Reads a whole regular file of at most maxBytes. Anything else (missing, a
// folder, a FIFO, a device, too large) is refused with a reason; opening never
// waits for a writer.
bool ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                     std::string& error);

// ReadFileLimited, then ParseOutsideJson: the value, or nullopt and why not.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

// Writes text to a temporary file beside path, flushes it to disk and renames it
// over path, so a crash leaves either the old or the new file, never a torn one.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error);

}  // namespace engine::service_files
