#pragma once
// How features find what they work on: the front document and its database,
// the current selection, the story behind a text frame, text read out of a
// story, the frame layer of a character, a cell's text, style names, and a few
// questions and requests to the environment. Missing objects are a normal case
// with a fixed neutral answer; nothing here alerts but the two alert functions. Interfaces obtained
// here are released before returning, except the front document, which is handed out without a
// reference.

#include "host/base/IDs.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

#include <filesystem>

class IDocument;
class IDataBase;
class IPMUnknown;
class ITextModel;
class ITableTextContainer;

IDocument* GetFrontDocument();
IDataBase* GetDatabaseOrFront(IPMUnknown* object);

// kind: IID_ILAYOUTSELECTION (page items), IID_ITEXTSELECTION (the story of
// the one text target), IID_ITABLESELECTION (the story of the selected table).
UIDList GetSelectedItems(PMIID kind);
TextRange GetSelectedTextRange(UIDRef* story);
UIDRef GetSelectionKeyItem(UIDList* items);

// The story of a text frame (the page item or its frame object), with the
// frame's first index and first index after it.
UIDRef GetFrameStory(const UIDRef& frame, int32* start, int32* end);
[[nodiscard]] ErrorCode ApplyStyleToFrameStory(const UIDRef& frame, const UID& paragraphStyle);
[[nodiscard]] ErrorCode InsertTextInFrame(const UIDRef& frame, int32 offset,
                                          const WideString* text);
UIDRef GetSpreadLayerOfTextIndex(ITextModel* model, int32 index);

WideString GetStoryText(ITextModel* model, int32 start, int32 length);
WideString GetStoryTextInRange(ITextModel* model, const TextRange& range);
void FindTextOccurrences(ITextModel* model, const WideString& pattern, K2Vector<TextRange>& out);
WideString GetCellText(ITableTextContainer* container, ITextModel* model, const GridAddress& cell);
int32 GetStoryOrientation(IPMUnknown* story);

UIDRef GetDocumentLayerRef(IPMUnknown* object, int32 index);
UIDRef GetSpreadLayerOfItem(const UIDRef& item);
PMString GetStyleDisplayName(const UID& style);

// Has the host bring the front document's layout views up to date; callers run
// it inside their own sequence after changing the document outside the layout.
void ApplyLayoutOperationToFrontDocument();
// Sets the state of the session's find/change search; callers pass -1 once a
// batch of find/change runs is over. Nothing without session or options.
void SetFindChangeSessionValue(int32 value);

void ShowInfoAlert(const PMString& text);
// An information alert whose text is the number in decimal.
void ShowNumberAlert(int32 number);
// Whether the user interface speaks Chinese (any "zh" locale).
bool IsChineseUILocale();
// Whether a file or folder exists there; false when it cannot be told.
bool FileExists(const std::filesystem::path& file);
