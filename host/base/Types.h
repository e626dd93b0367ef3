#pragma once
// Scalar types and error codes shared by the host and the plug-in.

#include <cstdint>

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using uchar = unsigned char;
using textchar = char16_t;

// The host's 16-bit boolean: persistent data streams it as two bytes.
using bool16 = int16;
constexpr bool16 kTrue = 1;
constexpr bool16 kFalse = 0;

using PMReal = double;

// Failures cross the plug-in's boundaries as codes, never as exceptions.
using ErrorCode = int32;
constexpr ErrorCode kSuccess = 0;
constexpr ErrorCode kFailure = 1;
constexpr ErrorCode kCancel = 2;
constexpr ErrorCode kOutOfMemoryError = 3;
constexpr ErrorCode kInvalidParameterError = 4;
constexpr ErrorCode kStreamError = 5;
constexpr ErrorCode kCommandNotAllowed = 6;
constexpr ErrorCode kFileTooLargeError = 7; // larger than a file of its kind may be
