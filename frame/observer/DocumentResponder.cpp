/*
 * Does the work behind the document signals: adding missing attribute objects to a document's
 * lists, copying its fonts to a folder, and giving word clouds their adornment. For fonts,
 * CollectStoryFonts samples each story run by run, CollectDocumentFontFiles turns the family and
 * style pairs into file paths, and CopyDocumentFonts copies them. The base path is the one piece
 * of shared state and has to be set before a copy can happen. Failures end a step quietly, without
 * a report to the caller.
 */
#include "frame/observer/DocumentResponder.h"

#include "frame/document/FrontDocumentUtils.h"
#include "graphics/GraphicsServices.h"
#include "host/command/ISubject.h"
#include "host/compose/FontManager.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr const char* kDocumentFontsFolder = "Document fonts";
constexpr int32 kWordCloudDrawOrder = 4096;

using FontKey = std::pair<WideString, WideString>;

WideString StringAt(const IComposeScanner& scanner, int32 index, ClassID attr) {
    const auto value = scanner.QueryAttributeAt(index, attr);
    // A missing attribute and one that holds another type both come back as an empty string.
    const WideString* text = value ? std::get_if<WideString>(&*value) : nullptr;
    return text ? *text : WideString();
}

// Where the next run of either strand begins.
int32 NextRunStart(IAttributeStrand* chars, IAttributeStrand* paras, int32 at) {
    // INT32_MAX means that neither strand has given a run. At position 5, with a character run
    // ending at 12 and a paragraph run ending at 30, the result is 12.
    int32 next = INT32_MAX;
    for (IAttributeStrand* strand : {chars, paras})
        if (strand) {
            const AttributeRun run = strand->GetRunAt(at);
            if (run.value) next = std::min(next, run.End());
        }
    // The result is at least at + 1, because the loop in CollectStoryFonts would never end if the
    // position stood still.
    return next == INT32_MAX ? at + 1 : std::max(next, at + 1);
}

// The (family, style) pairs in effect over the story's text, in text order:
// set on the text itself or through its character and paragraph styles.
void CollectStoryFonts(ITextModel* model, std::vector<FontKey>& fonts) {
    InterfacePtr<IComposeScanner> scanner(model, IID_ICOMPOSESCANNER);
    if (!scanner) return;
    InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
        model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    InterfacePtr<IAttributeStrand> paras(static_cast<IAttributeStrand*>(
        model->QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    // One sample at each run start is enough, since the styling from both strands holds until the
    // next boundary.
    for (int32 at = 0; at < model->TotalLength(); at = NextRunStart(chars, paras, at)) {
        FontKey key{StringAt(*scanner, at, kTextAttrFontFamilyBoss),
                    StringAt(*scanner, at, kTextAttrFontStyleBoss)};
        // The vector is shared by all stories of a document, so a pair already met in an earlier
        // story is not added again. Positions without a family name are passed over.
        if (!key.first.empty() && std::find(fonts.begin(), fonts.end(), key) == fonts.end())
            fonts.push_back(key);
    }
}

} // namespace

PMString& DocumentFontsBasePath() {
    static PMString path("", PMString::kDontTranslateDuringCall);
    return path;
}

void FindOrCreateListedObject(ClassID cls, IObjectList* list) {
    // This test makes the call repeatable: a document that already lists the class is left alone,
    // so running it on each opening adds no duplicates.
    if (!list || list->FindByClass(cls)) return;
    // The new object is created in the database that holds the list.
    IDataBase* db = ::GetDataBase(list);
    if (!db) return;
    // The attribute object, by whichever value interface its class carries.
    for (PMIID value :
         {IID_IATTRBOOLVALUE, IID_IATTRREALVALUE, IID_IATTRSTRINGVALUE, IID_IATTRUIDVALUE}) {
        InterfacePtr<IPMUnknown> object(CreateObject(db->Model(), cls, value));
        // No object for this interface means trying the next. The first one that can be made ends
        // the search, even if adding it to the list fails.
        if (!object) continue;
        // A responder has no one to tell: the next document it sees tries again.
        std::ignore = list->Add(cls, object);
        return;
    }
}

void EnsureDocumentObject(ClassID cls, ISignalMgr* signal, const PMIID& holder) {
    if (!signal) return;
    InterfacePtr<IDocument> document(signal->GetDocument(), IID_IDOCUMENT);
    if (!document) return;
    const UIDRef workspaceRef = document->GetDocWorkSpace();
    InterfacePtr<IWorkspace> workspace(workspaceRef, IID_IWORKSPACE);
    IDataBase* db = workspaceRef.GetDataBase();
    if (!workspace || !db) return;
    // Adding the objects is no change of the user's: a document without
    // unsaved changes stays so.
    const bool wasUnchanged = !db->IsModified();
    InterfacePtr<IStyleGroupManager> objects(workspaceRef, holder);
    if (objects) {
        // The holder may be missing or have no valid root; the workspace's own list is still
        // served below.
        const UID root = objects->GetRootStyleUID();
        if (root.IsValid()) {
            InterfacePtr<IObjectList> list(db, root, IID_IOBJECTLIST);
            FindOrCreateListedObject(cls, list);
        }
        InterfacePtr<IObjectList> own(workspaceRef, IID_IOBJECTLIST);
        FindOrCreateListedObject(cls, own);
    }
    // This has to stay after the last addition. A document that already had unsaved changes keeps
    // its modified flag, so the user's work still counts as unsaved.
    if (wasUnchanged) db->SetModified(false);
}

void CollectDocumentFontFiles(IDocument* document, K2Vector<PMString>& paths) {
    InterfacePtr<IStoryList> stories(document, IID_ISTORYLIST);
    if (!stories) return;
    std::vector<FontKey> fonts;
    for (int32 i = 0; i < stories->GetUserAccessibleStoryCount(); ++i) {
        InterfacePtr<ITextModel> model(stories->GetNthUserAccessibleStoryUID(i), IID_ITEXTMODEL);
        if (model) CollectStoryFonts(model, fonts);
    }
    for (const auto& [family, style] : fonts) {
        // Pairs without a known font or file path are left out. Two pairs may share one file,
        // whose path is then listed twice; the existence test in CopyDocumentFonts absorbs that.
        const Font* font = FontManager::Instance().QueryFont(family, style);
        if (font && !font->GetFilePath().empty())
            paths.push_back(PMString(font->GetFilePath(), PMString::kDontTranslateDuringCall));
    }
}

void CopyDocumentFonts() {
    // An empty base path names no folder: copying "beside" it would write
    // into the working folder of the process.
    if (DocumentFontsBasePath().empty()) return;
    IDFile parent;
    // The last part of the base path is dropped: Jobs/Flyer.indd leads to Jobs/Document fonts.
    if (!FileUtils::GetParentDirectory(FileUtils::PMStringToIDFile(DocumentFontsBasePath()),
                                       parent))
        return;
    IDFile folder = parent;
    folder.Append(kDocumentFontsFolder);
    // The folder is made before the fonts are looked up, so it can exist and stay empty when there
    // is no front document.
    if (!FileUtils::CreateFolderIfNeeded(folder, kFalse)) return;
    K2Vector<PMString> paths;
    if (IDocument* front = GetFrontDocument()) CollectDocumentFontFiles(front, paths);
    for (const PMString& path : paths) {
        const IDFile source = FileUtils::PMStringToIDFile(path);
        IDFile target = folder;
        target.Append(source.GetFileName());
        // Files are matched by name alone. Of two different sources with the same file name, the
        // first one copied stays, and so does a file from an earlier save.
        if (!FileUtils::DoesFileExist(target)) FileUtils::CopyFile(source, target);
    }
}

void RefreshWordCloudOnSignal(ISignalMgr* signal) {
    if (!signal) return;
    const UIDRef item = signal->GetPageItem();
    // Without a database the signal names no usable page item.
    if (!item.GetDataBase()) return;
    // Page items that carry no word cloud data end here unchanged.
    InterfacePtr<IWordCloudData> cloud(item, IID_IWORDCLOUDDATA);
    // A responder has no one to tell: a cloud without its adornment is only not drawn.
    if (cloud)
        std::ignore =
            EnsureItemAdornment(UIDList(item), kWordCloudAdornmentBoss, kWordCloudDrawOrder);
}
