#pragma once
// Reads a story's text by whole code points: a surrogate pair is one
// character, a lone surrogate reads as U+FFFD. Outside the text it reads 0.

#include "host/text/story/ITextModel.h"

class TextIterator {
public:
    TextIterator(const ITextModel* model, int32 position) : model_(model), pos_(position) {}
    bool IsNull() const { return !model_ || pos_ < 0 || pos_ >= model_->TotalLength(); }
    UTF32TextChar operator*() const {
        return IsNull() ? UTF32TextChar(0) : model_->GetText().CharAt(pos_);
    }
    // Units the current character takes (1 outside the text).
    int32 Units() const {
        int32 n = 1;
        if (!IsNull()) model_->GetText().CharAt(pos_, &n);
        return n;
    }
    TextIterator& operator++() {
        pos_ += Units();
        return *this;
    }
    int32 Position() const { return pos_; }
    bool operator==(const TextIterator& o) const { return pos_ == o.pos_; }

private:
    const ITextModel* model_;
    int32 pos_;
};
