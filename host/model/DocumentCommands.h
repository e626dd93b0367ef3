#pragma once
// Commands on whole documents: making a new one of a page size, opening its
// layout window, bringing it to the front and closing it. Their item list
// names the document by its root (the document's workspace reference).
// Documents are made and closed, not changed: nothing of these commands is
// undone, so a caller that rolls back a sequence in which it made a document
// closes that document itself.

#include "host/base/PMRect.h"
#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"

class ILayoutView;

constexpr ClassID kNewDocCmdBoss = qhost::ids::M + 0xB3;
constexpr ClassID kOpenLayoutCmdBoss = qhost::ids::M + 0xB4;
constexpr ClassID kActivateDocumentCmdBoss = qhost::ids::M + 0xB5;
constexpr ClassID kCloseDocCmdBoss = qhost::ids::M + 0xB6;

// The largest page side the host makes, in points (216 inches).
constexpr PMReal kMaxPageSide = 15552;

// The settings of a new document. The host lays out one spread of one page of
// the page size; margins, columns and bleed are kept in the data as given, as
// this host draws none of them.
class NewDocCmdData {
public:
    void SetPageSize(PMReal width, PMReal height, PMReal xScale, PMReal yScale, int32 orientation);
    void SetPageCount(int32 pages) { pageCount_ = pages; }
    void SetStartPageNumber(int32 first) { startPage_ = first; }
    void SetPagesPerSpread(int32 pages) { pagesPerSpread_ = pages; }
    void SetMargins(PMReal top, PMReal left, PMReal bottom, PMReal right) {
        margins_ = PMRect(left, top, right, bottom);
    }
    void SetColumns(int32 count, bool16 horizontal, PMReal gutter) {
        columns_ = count;
        horizontalColumns_ = horizontal != 0;
        gutter_ = gutter;
    }
    void SetIntent(int32 intent) { intent_ = intent; }
    void SetBleed(PMReal left, PMReal top, PMReal right, PMReal bottom) {
        bleed_ = PMRect(left, top, right, bottom);
    }
    void SetShowWindow(int32 show) { showWindow_ = show; }

    PMReal GetPageWidth() const { return width_; }
    PMReal GetPageHeight() const { return height_; }

private:
    friend class NewDocCmd;
    PMReal width_ = 612, height_ = 792;
    int32 pageCount_ = 1, startPage_ = -1, pagesPerSpread_ = 1, columns_ = 1, intent_ = 1;
    int32 showWindow_ = 1;
    bool horizontalColumns_ = false;
    PMReal gutter_ = 12;
    PMRect margins_, bleed_;
};

// A new document, "Untitled", brought to the front; its one page has the
// data's size. kInvalidParameterError for a side that is not a finite number
// from 1 to kMaxPageSide or a page count other than 1 (the host makes
// documents of one page). Item list afterwards: the new document.
class NewDocCmd : public ICommand {
public:
    NewDocCmd();
    NewDocCmdData* GetData() { return &data_; }
    [[nodiscard]] ErrorCode Do() override;

private:
    NewDocCmdData data_;
};

// What the open-layout command opened.
class OpenLayoutCmdData {
public:
    // The layout window (the document's layout view) with a reference the
    // caller releases; null before the command succeeded.
    ILayoutView* QueryOpenedWindow() const;

private:
    friend class OpenLayoutCmd;
    UIDRef document_;
};

// Opens the layout window of the document of its item list, showing its
// first page whole. kInvalidParameterError when the item is no open document.
class OpenLayoutCmd : public ICommand {
public:
    OpenLayoutCmd();
    OpenLayoutCmdData* GetData() { return &data_; }
    [[nodiscard]] ErrorCode Do() override;

private:
    OpenLayoutCmdData data_;
};

// Brings the document of its item list to the front: it becomes the active
// context's document and its layout view the active view, so that layout
// utilities and new items go there. kInvalidParameterError when it is no
// open document.
class ActivateDocumentCmd : public ICommand {
public:
    ActivateDocumentCmd();
    [[nodiscard]] ErrorCode Do() override;
};

// Closes the document of its item list; the one behind it comes to the
// front. The item list is empty afterwards, as the document is gone.
class CloseDocCmd : public ICommand {
public:
    CloseDocCmd();
    [[nodiscard]] ErrorCode Do() override;
};
