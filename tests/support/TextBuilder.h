#pragma once
// Builds text fixtures in a few lines: stories with text, text frames threaded
// into them, styles and attributes, tables with cell text. Every step runs in a
// sequence of its own ("Build Text"), as a user's change would. Text is UTF-8;
// stories always end in their final paragraph end, which the builder adds.

#include "host/base/PMRect.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "support/DocumentBuilder.h"

#include <string>
#include <vector>

namespace qtest {

class TextBuilder {
public:
    explicit TextBuilder(IDocument* doc);

    DocumentBuilder& Layout() { return layout_; }
    IDataBase* DB() const { return layout_.DB(); }

    UIDRef Story(const std::string& text = "", int32 orientation = 0);
    // A text-frame page item on the spread, threaded last into the story.
    UIDRef Frame(const UIDRef& story, const PMRect& bounds, int32 spread = 0);
    // `count` frames of the size in a row, threaded in order.
    std::vector<UIDRef> Frames(const UIDRef& story, int32 count, PMReal width, PMReal height);
    // The frame object of a text-frame page item.
    UIDRef FrameObject(const UIDRef& frameItem) const;

    void Insert(const UIDRef& story, int32 at, const std::string& text);
    // Before the story's final paragraph end.
    void Append(const UIDRef& story, const std::string& text);

    UID ParaStyle(const char* name, PMReal pointSize = 0, UID basedOn = kInvalidUID);
    UID CharStyle(const char* name, PMReal pointSize = 0, UID basedOn = kInvalidUID);
    void ApplyParaStyle(const UIDRef& story, int32 start, int32 end, UID style);
    void ApplyCharStyle(const UIDRef& story, int32 start, int32 end, UID style);
    void ApplyAttributes(const UIDRef& story, int32 start, int32 end, const AttributeBossList& a,
                         ClassID strand = kCharAttrStrandBoss);
    void PointSize(const UIDRef& story, int32 start, int32 end, PMReal size);

    UIDRef Table(const UIDRef& story, int32 at, int32 rows, int32 cols, int32 header = 0,
                 int32 footer = 0, PMReal rowHeight = 20, PMReal colWidth = 50);
    void CellText(const UIDRef& table, int32 row, int32 col, const std::string& text);

    InterfacePtr<ITextModel> Model(const UIDRef& story) const {
        return InterfacePtr<ITextModel>(story, IID_ITEXTMODEL);
    }
    // The story's whole text as UTF-8 (threads and final returns included).
    std::string Text(const UIDRef& story) const;

private:
    void Step(const std::function<void()>& f);
    DocumentBuilder layout_;
};

WideString W(const std::string& utf8);

} // namespace qtest
