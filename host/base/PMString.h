#pragma once
// The host's 8-bit string: UTF-8 bytes, plus whether it is a key to be
// translated through the string tables before it is shown.

#include "host/base/WideString.h"

#include <string>

class IPMStream;

class PMString {
public:
    enum TranslateDuringCall { kTranslateDuringCall, kDontTranslateDuringCall };

    PMString() = default;
    PMString(const char* s,
             TranslateDuringCall t = kTranslateDuringCall) // NOLINT: literals convert
        : text_(s ? s : ""), translatable_(t == kTranslateDuringCall) {}
    PMString(std::string s, TranslateDuringCall t = kTranslateDuringCall) // NOLINT
        : text_(std::move(s)), translatable_(t == kTranslateDuringCall) {}
    explicit PMString(const WideString& w) : text_(w.ToUTF8()), translatable_(false) {}

    const std::string& GetPlatformString() const { return text_; }
    const char* GrabCString() const { return text_.c_str(); }
    WideString ToWideString() const { return WideString::FromUTF8(text_); }
    int32 ByteLength() const { return static_cast<int32>(text_.size()); }
    int32 CharCount() const { return ToWideString().CharCount(); }
    bool empty() const { return text_.empty(); }
    bool IsEmpty() const { return text_.empty(); }
    void clear() { text_.clear(); }

    void SetTranslatable(bool t) { translatable_ = t; }
    bool IsTranslatable() const { return translatable_; }
    // Replaces a key by its text in the string table of the current locale; a
    // key with no entry stays as it is. The result is no longer translatable.
    void Translate();

    PMString& Append(const PMString& s) {
        text_ += s.text_;
        return *this;
    }
    PMString& Append(const char* s) {
        text_ += s;
        return *this;
    }
    PMString& operator+=(const PMString& s) { return Append(s); }
    void AppendNumber(int32 n) { text_ += std::to_string(n); }
    // Appends a real with `precision` digits after the point (a negative
    // precision: as many as the value needs). Without `trailingZeroes` the
    // zeros at the end of the fraction are dropped, and the point with them.
    // A result that rounds to zero is written "0", never "-0".
    void AppendNumber(PMReal n, int32 precision, bool16 trailingZeroes = kFalse,
                      bool16 roundIfZero = kFalse);
    void AppendW(const WideString& w) { text_ += w.ToUTF8(); }
    void SetString(const std::string& s) { text_ = s; }
    void SetUTF8String(const std::string& utf8) { text_ = utf8; }

    // The leading number of the text (spaces before it skipped). *error is 0
    // when the whole text is that number, else non-zero; *indexEnd gets the
    // byte index after the number.
    int32 GetAsNumber(int32* error = nullptr, int32* indexEnd = nullptr) const;
    PMReal GetAsDouble(int32* error = nullptr, int32* indexEnd = nullptr) const;
    // <0, 0 or >0 by code point; without `caseSensitive` ASCII letters compare
    // without case.
    int32 Compare(bool16 caseSensitive, const PMString& other) const;

    // Streams the text as a WideString (unit count, then UTF-16 units); the
    // translatable flag is not streamed and a read string is not translatable.
    void ReadWrite(IPMStream* s);

    bool operator==(const PMString& o) const { return text_ == o.text_; }
    bool operator==(const char* o) const { return text_ == o; }
    auto operator<=>(const PMString& o) const { return text_ <=> o.text_; }

private:
    std::string text_;
    bool translatable_ = true;
};
