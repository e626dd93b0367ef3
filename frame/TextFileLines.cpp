/*
 * Turns the bytes of a text file into a list of non-empty lines, and sets up the file chooser for
 * such files. A file is read whole into a string, its leading bytes select UTF-16 or UTF-8
 * decoding, and the decoded characters pass one by one through a shared collector that cuts the
 * lines. Lines are appended to the caller's list, so earlier content stays and several files can
 * be gathered in turn. The functions that take a path differ in which encodings they accept and in
 * whether a failed read is reported to the user.
 */
#include "frame/TextFileLines.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/io/StreamUtil.h"
#include "host/ui/Alerts.h"

#include <cstring>

namespace {

constexpr char32_t kCR = 0x0D;
constexpr char32_t kLF = 0x0A;

// Gathers characters into lines: CR and LF end a line, empty lines are dropped,
// and a last line without a line end still counts.
class LineCollector {
public:
    explicit LineCollector(K2Vector<WideString>& lines) : lines_(lines) {}
    void Add(char32_t c) {
        if (c == kCR || c == kLF) {
            // For a CR LF pair, CR stores the line and LF then finds nothing gathered, so the pair
            // acts as one line end.
            Flush();
        } else {
            current_.Append(c);
        }
    }
    void Flush() {
        if (current_.empty()) return;
        lines_.push_back(current_);
        current_.clear();
    }

private:
    K2Vector<WideString>& lines_;
    WideString current_;
};

bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Lists come from outside: only a regular file of a list's size is read.
bool ReadAllBytes(const std::filesystem::path& file, std::string& bytes, std::string* why) {
    // Reading into a local string first leaves the caller's bytes unchanged when the read fails.
    std::string read;
    if (StreamUtil::ReadListFile(file, read, why) != kSuccess) return false;
    bytes.append(read);
    return true;
}

// The span borrows the string's memory, so the string must stay alive and unmodified while the
// span is used.
std::span<const uint8> AsBytes(const std::string& s) {
    return {reinterpret_cast<const uint8*>(s.data()), s.size()};
}

enum class ByteOrderMark { kNone, kUtf16BigEndian, kUtf16LittleEndian };

ByteOrderMark Utf16MarkOf(std::span<const uint8> bytes) {
    if (bytes.size() < 2) return ByteOrderMark::kNone;
    if (bytes[0] == 0xFE && bytes[1] == 0xFF) return ByteOrderMark::kUtf16BigEndian;
    if (bytes[0] == 0xFF && bytes[1] == 0xFE) return ByteOrderMark::kUtf16LittleEndian;
    return ByteOrderMark::kNone;
}

bool HasUtf8Mark(std::span<const uint8> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

} // namespace

void AppendUtf16Lines(std::span<const uint8> bytes, bool bigEndian, K2Vector<WideString>& lines) {
    LineCollector collector(lines);
    const std::size_t unitCount = bytes.size() / 2; // an odd last byte is ignored
    auto unitAt = [&](std::size_t i) -> char32_t {
        const uint8 first = bytes[2 * i];
        const uint8 second = bytes[2 * i + 1];
        // The bytes 0x00 0x41 give 0x0041 when big-endian and 0x4100 when little-endian.
        return bigEndian ? char32_t((first << 8) | second) : char32_t((second << 8) | first);
    };
    for (std::size_t i = 0; i < unitCount; ++i) {
        const char32_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < unitCount && IsLowSurrogate(unitAt(i + 1))) {
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i then skips the low half, which would otherwise be taken
            // for one without a partner.
            collector.Add(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            collector.Add(utf::kReplacement); // a surrogate without its partner
        } else {
            collector.Add(unit);
        }
    }
    // Without this last call, text that does not end in CR or LF would lose its final line.
    collector.Flush();
}

void AppendUtf8Lines(std::span<const uint8> bytes, K2Vector<WideString>& lines) {
    // The mark is removed before decoding, otherwise it would become part of the first line's
    // text.
    if (HasUtf8Mark(bytes)) bytes = bytes.subspan(3);
    LineCollector collector(lines);
    const unsigned char* p = bytes.data();
    const unsigned char* const end = p + bytes.size();
    // The loop depends on DecodeUTF8 moving p forward past the bytes it has consumed.
    while (p < end)
        collector.Add(utf::DecodeUTF8(p, end));
    collector.Flush();
}

void AppendTextLines(std::span<const uint8> bytes, K2Vector<WideString>& lines) {
    switch (Utf16MarkOf(bytes)) {
    case ByteOrderMark::kUtf16BigEndian:
        // A reported mark means at least two bytes are present, so cutting them off stays within
        // the data even when nothing follows.
        AppendUtf16Lines(bytes.subspan(2), true, lines);
        break;
    case ByteOrderMark::kUtf16LittleEndian:
        AppendUtf16Lines(bytes.subspan(2), false, lines);
        break;
    case ByteOrderMark::kNone:
        AppendUtf8Lines(bytes, lines);
        break;
    }
}

bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, std::string* why) {
    return ReadAllBytes(file, bytes, why);
}

// A file that cannot be read gives false, the same answer as a file without the mark.
bool HasUtf16ByteOrderMark(const std::filesystem::path& file) {
    std::string bytes;
    return ReadAllBytes(file, bytes, nullptr) &&
           Utf16MarkOf(AsBytes(bytes)) != ByteOrderMark::kNone;
}

void ReadUtf16FileLines(const std::filesystem::path& file, K2Vector<WideString>& lines) {
    std::string bytes;
    if (!ReadAllBytes(file, bytes, nullptr)) return;
    const auto data = AsBytes(bytes);
    const ByteOrderMark mark = Utf16MarkOf(data);
    // Without a mark the byte order is unknown, so nothing is decoded and the list stays as it
    // was.
    if (mark == ByteOrderMark::kNone) return;
    AppendUtf16Lines(data.subspan(2), mark == ByteOrderMark::kUtf16BigEndian, lines);
}

void ReadUtf8FileLines(const std::filesystem::path& file, K2Vector<WideString>& lines) {
    std::string bytes;
    if (!ReadAllBytes(file, bytes, nullptr)) return;
    // UTF-16 marks are not looked for here; the bytes are decoded as UTF-8 whatever they begin
    // with.
    AppendUtf8Lines(AsBytes(bytes), lines);
}

bool ReadTextFileLines(const std::filesystem::path& file, K2Vector<WideString>& lines) {
    std::string bytes, why;
    // Failure is shown to the user with the reader's reason and returned as false, unlike in the
    // two readers above, which return silently.
    if (!ReadAllBytes(file, bytes, &why)) {
        ShowInfoAlert(PMString(why, PMString::kDontTranslateDuringCall));
        return false;
    }
    AppendTextLines(AsBytes(bytes), lines);
    return true;
}

WideString Utf8ToWideString(const char* zeroTerminated) {
    if (!zeroTerminated) return {};
    return WideString::FromUTF8(std::string_view(zeroTerminated, std::strlen(zeroTerminated)));
}

void AddListFileFilters(SDKFileOpenChooser& chooser) {
    // Filter names are the chooser's own words, never looked up as keys.
    const auto plain = [](const char* s) {
        return PMString(s, PMString::kDontTranslateDuringCall);
    };
    const PMString csv = plain("CSV files(csv)"), txt = plain("Text files(txt)");
    constexpr uint32 kTextFileType = 0x54455854; // 'TEXT', the plain-text file type
    // Both spellings of the extension are registered under the same filter name.
    for (const char* extension : {"csv", "CSV"})
        chooser.AddFilter(kTextFileType, plain(extension), csv);
    for (const char* extension : {"txt", "TXT"})
        chooser.AddFilter(kTextFileType, plain(extension), txt);
}
