/*
 * Answers style searches by walking a story paragraph by paragraph and reading style runs from the
 * text model's attribute strands. The basic searches build a StoryParts, leave the output
 * untouched when a piece is missing, and step from one paragraph to the next. Character searches
 * pass each paragraph to CollectRunsInParagraph, which adds finds through AddMerged; paragraph
 * searches push their ranges directly. The remaining searches combine these. Results are appended
 * to the caller's vector, which is not cleared first.
 */
#include "frame/document/TextAttributeReaders.h"

#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"

#include <algorithm>

namespace {

// What a walk needs of the story; `ok` is false when a piece is missing.
struct StoryParts {
    InterfacePtr<IAttributeStrand> chars, paras;
    InterfacePtr<IComposeScanner> scanner;
    int32 length = 0;
    bool ok = false;

    StoryParts(ITextModel* model, bool needChars, bool needParas) {
        if (!model) return;
        InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
            model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        chars.reset(static_cast<IAttributeStrand*>(
            model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        paras.reset(static_cast<IAttributeStrand*>(
            model->QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        scanner = InterfacePtr<IComposeScanner>(model, IID_ICOMPOSESCANNER);
        length = model->GetPrimaryStoryThreadSpan();
        // The composed-line strand is only tested for, not kept. The attribute strands are
        // demanded only by the searches that read them.
        ok = wax && scanner && (!needChars || chars) && (!needParas || paras);
    }

    // The paragraph holding i: its start and its next paragraph's start. A
    // length below 1 still moves the walk on by one unit.
    std::pair<int32, int32> Paragraph(int32 i) const {
        int32 len = 0;
        int32 ps = scanner->FindParagraphStart(i, &len);
        if (ps < 0) ps = i;
        // With ps 10 and len 5 this gives {10, 15}; unit 14 is the paragraph's end, which the
        // searches leave out by stopping at pe - 1.
        return {ps, std::max(ps + std::max(len, 1), i + 1)};
    }
};

// Joins touching ranges: [2, 5) followed by [5, 8) becomes [2, 8). Neighbouring paragraphs stay
// apart because the paragraph end between them is left out. The test looks at whatever entry is
// last, even one the caller put there before the search.
void AddMerged(K2Vector<TextRange>& out, int32 start, int32 end) {
    if (!out.empty() && out.back().end == start) {
        out.back().end = end;
        out.back().extra = 0;
        return;
    }
    if (end > start) out.push_back(TextRange(start, end, 0));
}

// Runs of the style in one paragraph [ps, pe) from `from`, cut at `bound`.
void CollectRunsInParagraph(const StoryParts& s, UID style, int32 from, int32 pe, int32 bound,
                            bool wholeParagraph, K2Vector<TextRange>& out) {
    const int32 pl = pe - 1;
    // A find stops at bound, the walk at limit. Walking to pe also visits the paragraph's end,
    // which yields only an empty range that AddMerged drops.
    const int32 limit = wholeParagraph ? pe : bound;
    for (int32 i = from; i < limit;) {
        int32 r = 0;
        const UID at = s.chars->GetStyleUID(i, &r);
        const int32 e = i + std::max(r, 1); // always advance
        if (at != style) {
            i = e;
        } else if (e < pl) {
            // In paragraph [0, 10), a run of 3 at 2 has e = 5: bound 9 adds [2, 5), bound 4 adds
            // [2, 4) and ends the loop.
            AddMerged(out, i, std::min(e, bound));
            i = e;
        } else {
            // The run reaches the paragraph's end or beyond it, so it is cut at bound; the walk of
            // the next paragraph picks up the rest.
            AddMerged(out, i, bound);
            break;
        }
    }
}

UID ParaStyleAt(const StoryParts& s, int32 i) {
    return s.paras->GetStyleUID(i, nullptr);
}

} // namespace

void CollectCharStyleRuns(ITextModel* model, UID charStyle, K2Vector<TextRange>& out) {
    StoryParts s(model, true, false);
    if (!s.ok) return;
    for (int32 ps = 0; ps < s.length;) {
        const auto [start, pe] = s.Paragraph(ps);
        CollectRunsInParagraph(s, charStyle, start, pe, pe - 1, true, out);
        ps = pe;
    }
}

void CollectCharStyleRunsInRange(ITextModel* model, const TextRange& range, UID charStyle,
                                 K2Vector<TextRange>& out) {
    StoryParts s(model, true, false);
    if (!s.ok) return;
    const int32 end = std::min(range.end, s.length);
    for (int32 i = std::max(range.start, 0); i < end;) {
        const auto [ps, pe] = s.Paragraph(i);
        // Starting at i instead of ps keeps out text before a range that begins in mid-paragraph.
        CollectRunsInParagraph(s, charStyle, i, pe, std::min(pe - 1, end), false, out);
        i = pe;
    }
}

void CollectCharStyleRunsInParaStyle(ITextModel* model, UID charStyle, UID paraStyle,
                                     K2Vector<TextRange>& out) {
    StoryParts s(model, true, true);
    if (!s.ok) return;
    for (int32 ps = 0; ps < s.length;) {
        const auto [start, pe] = s.Paragraph(ps);
        if (ParaStyleAt(s, start) == paraStyle)
            CollectRunsInParagraph(s, charStyle, start, pe, pe - 1, true, out);
        ps = pe;
    }
}

void CollectParaStyleParagraphs(ITextModel* model, const TextRange& range, UID paraStyle,
                                K2Vector<TextRange>& out) {
    StoryParts s(model, false, true);
    if (!s.ok) return;
    const int32 end = std::min(range.end, s.length);
    for (int32 i = std::max(range.start, 0); i < end;) {
        const auto [ps, pe] = s.Paragraph(i);
        // Range [3, 12) over paragraphs [0, 8) and [8, 20) gives [3, 7) and [8, 12). For an empty
        // paragraph stop equals i, and nothing is added.
        const int32 stop = std::min(pe - 1, range.end);
        if (ParaStyleAt(s, i) == paraStyle && stop > i) out.push_back(TextRange(i, stop, 0));
        i = pe;
    }
}

void CollectCharStyleRunsInParaStyleRange(ITextModel* model, const TextRange& range, UID charStyle,
                                          UID paraStyle, K2Vector<TextRange>& out) {
    K2Vector<TextRange> paragraphs;
    CollectParaStyleParagraphs(model, range, paraStyle, paragraphs);
    for (const auto& p : paragraphs)
        CollectCharStyleRunsInRange(model, p, charStyle, out);
}

void CollectParaStyleParagraphsInStory(ITextModel* model, UID paraStyle, K2Vector<TextRange>& out) {
    StoryParts s(model, false, true);
    if (!s.ok) return;
    for (int32 ps = 0; ps < s.length;) {
        const auto [start, pe] = s.Paragraph(ps);
        if (ParaStyleAt(s, start) == paraStyle && pe - 1 > start)
            out.push_back(TextRange(start, pe - 1, 0));
        ps = pe;
    }
}

void CollectStyledRangesByLevel(ITextModel* model, const K2Vector<std::pair<UID, UID>>& pairs,
                                K2Vector<StyledRangeRecord>& out) {
    for (int32 i = 0; i < pairs.Length(); ++i) {
        const auto& [paraStyle, charStyle] = pairs[static_cast<size_t>(i)];
        // A fresh vector for each pair keeps finds of different levels from merging. Text matching
        // several pairs gets a record for each.
        K2Vector<TextRange> found;
        // An invalid UID on one side of a pair drops that side's condition from the search.
        if (!paraStyle.IsValid())
            CollectCharStyleRuns(model, charStyle, found);
        else if (!charStyle.IsValid())
            CollectParaStyleParagraphsInStory(model, paraStyle, found);
        else
            CollectCharStyleRunsInParaStyle(model, charStyle, paraStyle, found);
        for (const auto& r : found)
            out.push_back({static_cast<int16>(i + 1), r});
    }
}
