/*
 * Turns short fixture calls into edits of stories, frames, styles and tables, and reports failures
 * through test expectations instead of return values. Text edits run inside Step, which wraps them
 * in one command sequence. Page items and styles go through layout_, which opens sequences of its
 * own, so those calls stay outside Step and one call here can leave several sequences. Positions
 * passed in are story text indexes, with ranges running up to but not including their end.
 */
#include "support/TextBuilder.h"

#include "host/command/CmdUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/table/ITableModel.h"

#include <gtest/gtest.h>

namespace qtest {

WideString W(const std::string& utf8) {
    return WideString::FromUTF8(utf8);
}

TextBuilder::TextBuilder(IDocument* doc) : layout_(doc) {}

// Runs f at once, so callers may capture locals by reference. A failed EXPECT inside f does not
// leave it, so the sequence is still ended.
void TextBuilder::Step(const std::function<void()>& f) {
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    seq->SetName("Build Text");
    f();
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
}

UIDRef TextBuilder::Story(const std::string& text, int32 orientation) {
    UID story;
    Step([&] {
        story = qhost::text::NewStory(DB(), orientation);
        // Empty text skips the insertion and leaves the story as NewStory made it.
        if (!text.empty()) {
            InterfacePtr<ITextModel> model(DB(), story, IID_ITEXTMODEL);
            const WideString w = W(text);
            EXPECT_EQ(model->Insert(0, &w), kSuccess);
        }
    });
    return UIDRef(DB(), story);
}

// Takes two sequences, one creating the page item and one attaching it. The item is returned even
// if attaching fails.
UIDRef TextBuilder::Frame(const UIDRef& story, const PMRect& bounds, int32 spread) {
    const UIDRef item = layout_.TextFrameItem(bounds, spread);
    Step([&] { EXPECT_TRUE(qhost::text::AttachTextFrame(item, story).IsValid()); });
    return item;
}

std::vector<UIDRef> TextBuilder::Frames(const UIDRef& story, int32 count, PMReal width,
                                        PMReal height) {
    std::vector<UIDRef> items;
    for (int32 i = 0; i < count; ++i) {
        // Four frames to a row, 10 apart both ways: at 100 by 50, frame 5 starts at x 110, y 60.
        const PMReal x = (i % 4) * (width + 10), y = (i / 4) * (height + 10);
        items.push_back(Frame(story, PMRect(x, y, x + width, y + height)));
    }
    return items;
}

UIDRef TextBuilder::FrameObject(const UIDRef& frameItem) const {
    InterfacePtr<IGraphicFrameData> data(frameItem, IID_IGRAPHICFRAMEDATA);
    return UIDRef(DB(), data ? data->GetTextContentUID() : kInvalidUID);
}

void TextBuilder::Insert(const UIDRef& story, int32 at, const std::string& text) {
    Step([&] {
        const WideString w = W(text);
        EXPECT_EQ(Model(story)->Insert(at, &w), kSuccess);
    });
}

void TextBuilder::Append(const UIDRef& story, const std::string& text) {
    // The last position belongs to the final paragraph end: with "abc" the span is 4 and the text
    // goes in at 3.
    Insert(story, Model(story)->GetPrimaryStoryThreadSpan() - 1, text);
}

UID TextBuilder::ParaStyle(const char* name, PMReal pointSize, UID basedOn) {
    const UID s = layout_.Style(StyleKind::kParagraph, name, basedOn);
    // A size of zero or less writes no point size into the style; a positive one takes a second
    // sequence.
    if (pointSize > 0) layout_.StyleValue(s, kTextAttrPointSizeBoss.Get(), pointSize);
    return s;
}

UID TextBuilder::CharStyle(const char* name, PMReal pointSize, UID basedOn) {
    const UID s = layout_.Style(StyleKind::kCharacter, name, basedOn);
    if (pointSize > 0) layout_.StyleValue(s, kTextAttrPointSizeBoss.Get(), pointSize);
    return s;
}

void TextBuilder::ApplyParaStyle(const UIDRef& story, int32 start, int32 end, UID style) {
    Step([&] {
        // The model takes a length, not an end: 2 to 5 passes 3.
        EXPECT_EQ(Model(story)->ApplyStyle(start, end - start, style, kParaAttrStrandBoss, kFalse,
                                           kFalse),
                  kSuccess);
    });
}

void TextBuilder::ApplyCharStyle(const UIDRef& story, int32 start, int32 end, UID style) {
    Step([&] {
        EXPECT_EQ(Model(story)->ApplyStyle(start, end - start, style, kCharAttrStrandBoss, kFalse,
                                           kFalse),
                  kSuccess);
    });
}

void TextBuilder::ApplyAttributes(const UIDRef& story, int32 start, int32 end,
                                  const AttributeBossList& a, ClassID strand) {
    Step([&] {
        InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
        // The command gets its own copy of the list, so callers may pass a temporary, as PointSize
        // does.
        auto cmd = cmds->ApplyAttributesCmd(start, end - start,
                                            std::make_shared<AttributeBossList>(a), strand);
        EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    });
}

void TextBuilder::PointSize(const UIDRef& story, int32 start, int32 end, PMReal size) {
    ApplyAttributes(story, start, end, {{kTextAttrPointSizeBoss, size}});
}

UIDRef TextBuilder::Table(const UIDRef& story, int32 at, int32 rows, int32 cols, int32 header,
                          int32 footer, PMReal rowHeight, PMReal colWidth) {
    UID table;
    Step([&] {
        // Row height and column width come before the header and footer counts here, unlike in
        // this method's own parameters.
        table =
            qhost::text::InsertTable(story, at, rows, cols, rowHeight, colWidth, header, footer);
        EXPECT_TRUE(table.IsValid());
    });
    return UIDRef(DB(), table);
}

void TextBuilder::CellText(const UIDRef& table, int32 row, int32 col, const std::string& text) {
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    const int32 span = cells->GetCellTextSpan({row, col}, &start);
    // Stops before start is used when the cell has no text span. This returns from CellText only;
    // the calling test goes on.
    ASSERT_GT(span, 0);
    // Goes in before the cell's last character: start 10 and span 4 give 13.
    Insert(cells->GetTextModelRef(), start + span - 1, text);
}

// A story without a text model also gives an empty string.
std::string TextBuilder::Text(const UIDRef& story) const {
    auto model = Model(story);
    return model ? model->GetText().ToUTF8() : std::string();
}

} // namespace qtest
