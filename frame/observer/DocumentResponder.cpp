#include "frame/observer/DocumentResponder.h"

#include "frame/document/FrontDocumentUtils.h"
#include "graphics/GraphicsServices.h"
#include "host/command/ISubject.h"
#include "host/compose/FontManager.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/IAttributeStrand.h"
#include "host/text/ITextModel.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextIDs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr const char* kDocumentFontsFolder = "Document fonts";
constexpr int32 kWordCloudDrawOrder = 4096;

using FontKey = std::pair<WideString, WideString>;

WideString LocalString(IAttributeStrand* strand, int32 index, ClassID attr) {
    const WideString* value = AttrAs<WideString>(strand->GetLocalValue(index, attr));
    return value ? *value : WideString();
}

// The (family, style) pairs the story's character runs set, in text order.
void CollectStoryFonts(ITextModel* model, std::vector<FontKey>& fonts) {
    InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
        model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!chars) return;
    for (int32 at = 0; at < chars->GetLength();) {
        const AttributeRun run = chars->GetRunAt(at);
        FontKey key{LocalString(chars, at, kTextAttrFontFamilyBoss),
                    LocalString(chars, at, kTextAttrFontStyleBoss)};
        if (!key.first.empty() && std::find(fonts.begin(), fonts.end(), key) == fonts.end())
            fonts.push_back(key);
        at = std::max(run.End(), at + 1);
    }
}

} // namespace

PMString& DocumentFontsBasePath() {
    static PMString path("", PMString::kDontTranslateDuringCall);
    return path;
}

PMString PathOfFile(const IDFile& file) {
    return FileUtils::IDFileToPMString(file);
}

void EnsureDocumentObject(ClassID, ISignalMgr* signal, const PMIID& holder) {
    if (!signal) return;
    const UIDRef docRef = signal->GetDocument();
    InterfacePtr<IDocument> document(docRef, IID_IDOCUMENT);
    if (!document) return;
    IDataBase* db = document->GetDocDataBase();
    const bool wasUnchanged = db && !db->IsModified();
    // This host's workspace carries no object holder: there is nothing to add to.
    InterfacePtr<IPMUnknown> objects(document->GetDocWorkSpace(), holder);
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
    if (!FileUtils::GetParentDirectory(FileUtils::PMStringToIDFile(DocumentFontsBasePath()),
                                       parent))
        return;
    IDFile folder = parent;
    folder.Append(kDocumentFontsFolder);
    if (!FileUtils::CreateFolderIfNeeded(folder, kFalse)) return;
    K2Vector<PMString> paths;
    if (IDocument* front = GetFrontDocument()) CollectDocumentFontFiles(front, paths);
    for (const PMString& path : paths) {
        const IDFile source = FileUtils::PMStringToIDFile(path);
        IDFile target = folder;
        target.Append(source.GetFileName());
        if (!FileUtils::DoesFileExist(target)) FileUtils::CopyFile(source, target);
    }
}

void RefreshWordCloudOnSignal(ISignalMgr* signal) {
    if (!signal) return;
    const UIDRef item = signal->GetPageItem();
    if (!item.GetDataBase()) return;
    InterfacePtr<IWordCloudData> cloud(item, IID_IWORDCLOUDDATA);
    if (cloud) EnsureItemAdornment(UIDList(item), kWordCloudAdornmentBoss, kWordCloudDrawOrder);
}
