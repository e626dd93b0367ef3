#pragma once
// UTF-8 written straight into room the caller made: for output of millions
// of characters, where appending byte by byte would cost more than the work.

namespace utf {
// Writes c as UTF-8 at `out`, which has room for 4 bytes; returns the end of
// what it wrote. What is not a Unicode scalar value is written as U+FFFD.
char* EncodeUTF8(char32_t c, char* out);
} // namespace utf
