#pragma once
// The host's 8-bit string: UTF-8 bytes, plus whether it is a key to be
// translated through the string tables before it is shown.

#include "host/base/WideString.h"

#include <string>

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

    bool operator==(const PMString& o) const { return text_ == o.text_; }
    bool operator==(const char* o) const { return text_ == o; }
    auto operator<=>(const PMString& o) const { return text_ <=> o.text_; }

private:
    std::string text_;
    bool translatable_ = true;
};
