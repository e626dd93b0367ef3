#pragma once
// Plain text lists that users prepare in an editor (ruby overrides, find and
// change pairs, media lists): read as UTF-16 in the byte order of its
// byte-order mark, or else as UTF-8 with or without its mark, and split into
// non-empty lines at CR or LF. Invalid or truncated input becomes U+FFFD.
//
// Files are named by path: the host has no file reference type yet.

#include "host/base/K2Vector.h"
#include "host/base/WideString.h"

class SDKFileOpenChooser;

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Appends the file's lines to `lines` (which is not cleared first). A file that
// cannot be read, is not a regular file or is too large for a list adds
// nothing: the user is told why in an alert naming it, and false is returned.
bool ReadTextFileLines(const std::filesystem::path& file, K2Vector<WideString>& lines);
// Offers the list files the tools read (CSV and plain text) in an open chooser.
void AddListFileFilters(SDKFileOpenChooser& chooser);
// True when the file starts with FE FF or FF FE.
bool HasUtf16ByteOrderMark(const std::filesystem::path& file);
// Decodes the file as UTF-16 after its mark; a file without a mark adds nothing.
void ReadUtf16FileLines(const std::filesystem::path& file, K2Vector<WideString>& lines);
// Decodes the file as UTF-8, skipping a leading EF BB BF.
void ReadUtf8FileLines(const std::filesystem::path& file, K2Vector<WideString>& lines);
// Appends every byte of the file to `bytes`; false, with the reason in `why`,
// as ReadTextFileLines refuses a file.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes,
                   std::string* why = nullptr);
// Decodes the bytes up to the first zero byte; CR and LF are kept as characters.
WideString Utf8ToWideString(const char* zeroTerminated);

// The same decoding over bytes already in memory.
void AppendTextLines(std::span<const uint8> bytes, K2Vector<WideString>& lines);
void AppendUtf16Lines(std::span<const uint8> bytesAfterMark, bool bigEndian,
                      K2Vector<WideString>& lines);
void AppendUtf8Lines(std::span<const uint8> bytes, K2Vector<WideString>& lines);
