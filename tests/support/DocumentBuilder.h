#pragma once
// Builds layout fixtures in a few lines: spreads, pages, layers, frames,
// groups, paths, styles and swatches. Every step runs the model's commands in
// a sequence of its own ("Build"), so fixtures are undoable like user changes.
// Rectangles are pasteboard coordinates; the first spread's first page spans
// (0, 0)–(612, 792).

#include "host/base/PMRect.h"
#include "host/base/PathPoint.h"
#include "host/model/ModelIDs.h"
#include "host/model/StyleInterfaces.h"

#include <vector>

class IDocument;
class IDataBase;

namespace qtest {

class DocumentBuilder {
public:
    explicit DocumentBuilder(IDocument* doc);

    IDocument* Doc() const { return doc_; }
    IDataBase* DB() const { return db_; }
    UIDRef Ref(UID uid) const { return UIDRef(db_, uid); }

    UIDRef Spread(int32 index) const;
    UIDRef Page(int32 documentPageIndex) const;
    UIDRef Layer(int32 index) const; // document layer
    UIDRef ActiveLayer() const;
    // The spread layer of a document layer (default: the active one) on a spread.
    UIDRef SpreadLayer(int32 spread = 0, UID documentLayer = kInvalidUID) const;

    UIDRef AddSpread(int32 pages = 1, PMReal width = 612, PMReal height = 792);
    UIDRef AddLayer(const char* name);
    void SetActiveLayer(const UIDRef& layer);

    // Page items in front of the active layer of `spread` (or of `parent`).
    UIDRef Rect(const PMRect& r, int32 spread = 0, ClassID cls = kSplineItemBoss);
    UIDRef TextFrameItem(const PMRect& r, int32 spread = 0) {
        return Rect(r, spread, kTextFrameItemBoss);
    }
    // A frame holding placed content of the given bounds (pasteboard).
    UIDRef GraphicFrame(const PMRect& frame, const PMRect& content, int32 spread = 0);
    UIDRef Path(const std::vector<PMPathPoint>& points, bool closed, int32 spread = 0);
    UIDRef Group(const std::vector<UIDRef>& items);
    UIDRef InlineWrapper(const UIDRef& parent);

    void Lock(const UIDRef& item, bool lock = true);
    void Name(const UIDRef& item, const char* name);
    void Tag(const UIDRef& item, const char* tag);
    void Flag(const UIDRef& item, uint32 key, int16 value);

    UID CmykSwatch(const char* name, PMReal c, PMReal m, PMReal y, PMReal k);
    UID RgbSwatch(const char* name, PMReal r, PMReal g, PMReal b);
    UID Tint(UID base, PMReal percent);
    UID ColorGroup(const char* name, const std::vector<UID>& members);
    UIDRef StyleTable(StyleKind kind) const;
    UID Style(StyleKind kind, const char* name, UID basedOn = kInvalidUID, UID group = kInvalidUID);
    UID StyleGroup(StyleKind kind, const char* name, UID parent = kInvalidUID);
    void StyleValue(UID style, uint32 key, PMReal value);

    void Select(const std::vector<UIDRef>& items, const UIDRef& key = {});

    // The number of undo steps of the document.
    size_t UndoCount() const;

private:
    UIDRef Place(ClassID cls, const PMRect& r, const UIDRef& parent);

    IDocument* doc_;
    IDataBase* db_;
};

} // namespace qtest
