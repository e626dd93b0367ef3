#pragma once
// The document responder: on new and opened documents it makes sure the
// plug-in's per-document objects exist; after a save it copies the front
// document's font files into a "Document fonts" folder; for a new page item
// it refreshes the item's word cloud. It never alerts and never fails loudly.

#include "frame/FrameIDs.h"
#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/model/Links.h"
#include "host/session/Responders.h"

class IDocument;

// The process-wide base path: the "Document fonts" folder is made in the
// folder that holds it. Empty (nothing copied) until someone sets it.
PMString& DocumentFontsBasePath();

class IObjectList;

// Makes sure the signalled document lists an object of the class: under the
// root of the objects the workspace's holder interface names, and in the
// workspace's own list where it has one.
void EnsureDocumentObject(ClassID cls, ISignalMgr* signal, const PMIID& holder);
// Finds the class in the list or adds a new object of it (its default value).
void FindOrCreateListedObject(ClassID cls, IObjectList* list);
// The files of every font the document's text uses, in order of first use.
void CollectDocumentFontFiles(IDocument* document, K2Vector<PMString>& paths);
// Copies the front document's fonts into "Document fonts" beside the base
// path, never replacing a file there.
void CopyDocumentFonts();
void RefreshWordCloudOnSignal(ISignalMgr* signal);
