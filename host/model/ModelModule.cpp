// The layout model's boss classes, and what every new document starts with.

#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelOps.h"
#include "host/model/Place.h"
#include "host/object/HostIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/Application.h"
#include "host/session/HostModule.h"
#include "host/session/IDocument.h"
#include "host/session/Resources.h"
#include "host/session/Signals.h"

#include <tuple>

using namespace qhost::model;

namespace {

using Interfaces = std::vector<std::pair<PMIID, ImplementationID>>;

// An empty `parent` makes a class that stands on its own. Otherwise `ifs` lists what the class
// adds to the interfaces of its parent.
void Define(ObjectModel& model, ClassID id, ClassID parent, const char* name, Interfaces ifs) {
    // The host's own classes, under IDs of their own: they cannot clash.
    std::ignore = model.classes.Define({id, parent, name, std::move(ifs)});
    // Only `ifs` was moved from above, so `name` and `id` are still good to use here.
    qhost::RegisterNamedID(name, id.Get());
}

// Each parent is defined before the classes that name it: kPageItemBoss before kSplineItemBoss,
// and that before kTextFrameItemBoss. Keep that order when adding a class.
void InstallModel(ObjectModel& model) {
    qhost::DeclarePageItemCommand(kNewPageItemCmdBoss);
    qhost::DeclarePageItemCommand(kPlaceCmdBoss);
    // The document is its own workspace.
    for (auto [iid, impl] : Interfaces{{IID_ISPREADLIST, kSpreadListImpl},
                                       {IID_IMASTERSPREADLIST, kMasterSpreadListImpl},
                                       {IID_ILAYERLIST, kLayerListImpl},
                                       {IID_IPAGELIST, kPageListImpl},
                                       {IID_IWORKSPACE, kWorkspaceImpl},
                                       {IID_ISWATCHLIST, kSwatchListImpl},
                                       {IID_ILAYOUTVIEW, kLayoutViewImpl},
                                       {IID_ILAYOUTSELECTION, kLayoutSelectionImpl}})
        model.classes.AddIn(kDocBoss, iid, impl);

    // Stacking writes the spread's transform; its rectangle geometry holds the pasteboard area
    // that CreateSpread works out.
    Define(model, kSpreadBoss, {}, "kSpreadBoss",
           {{IID_IHIERARCHY, kHierarchyImpl},
            {IID_ITRANSFORM, kTransformImpl},
            {IID_IGEOMETRY, kRectGeometryImpl},
            {IID_ISPREAD, kSpreadImpl},
            {IID_ISUBJECT, kSubjectImpl}});
    // The name is what a master adds to a spread, and CreateSpread asks for it only when making a
    // master.
    Define(model, kMasterSpreadBoss, kSpreadBoss, "kMasterSpreadBoss",
           {{IID_IPAGEITEMNAME, kPageItemNameImpl}});
    // A spread layer has no transform or geometry, so it has no position or bounds to keep in step
    // with its spread.
    Define(model, kSpreadLayerBoss, {}, "kSpreadLayerBoss",
           {{IID_IHIERARCHY, kHierarchyImpl},
            {IID_ISPREADLAYER, kSpreadLayerImpl},
            {IID_IITEMREDRAW, kItemRedrawImpl}});
    Define(model, kPageBoss, {}, "kPageBoss",
           {{IID_IHIERARCHY, kHierarchyImpl},
            {IID_ITRANSFORM, kTransformImpl},
            {IID_IGEOMETRY, kRectGeometryImpl},
            {IID_IPAGE, kPageImpl},
            {IID_ISUBJECT, kSubjectImpl}});
    // A document layer is not part of the page tree, as it has no hierarchy. Spread layers refer
    // to it by UID instead.
    Define(model, kDocumentLayerBoss, {}, "kDocumentLayerBoss",
           {{IID_IDOCUMENTLAYER, kDocumentLayerImpl}});
    // There is no IID_IGEOMETRY here because the derived classes bring different ones: splines,
    // groups and images each compute or store their bounds in their own way.
    Define(model, kPageItemBoss, {}, "kPageItemBoss",
           {{IID_IHIERARCHY, kHierarchyImpl},
            {IID_ITRANSFORM, kTransformImpl},
            {IID_ILOCKPOSITION, kLockPositionImpl},
            {IID_IPAGEITEMNAME, kPageItemNameImpl},
            {IID_IPAGEITEMTAG, kPageItemTagImpl},
            {IID_IGRAPHICATTRIBUTES, kGraphicAttributesImpl},
            {IID_IOBJECTSTYLEREF, kObjectStyleRefImpl},
            {IID_IKEYEDITEMDATA, kKeyedItemDataImpl},
            {IID_IPAGEITEMADORNMENTLIST, kPageItemAdornmentListImpl},
            {IID_IITEMREDRAW, kItemRedrawImpl},
            {IID_ISUBJECT, kSubjectImpl}});
    // CreatePageItem stores paths through IID_IPATHGEOMETRY, so paths given for a class without
    // it, such as a group, are ignored.
    Define(model, kSplineItemBoss, kPageItemBoss, "kSplineItemBoss",
           {{IID_IGEOMETRY, kSplineGeometryImpl},
            {IID_IPATHGEOMETRY, kPathGeometryImpl},
            {IID_IGRAPHICFRAMEDATA, kGraphicFrameDataImpl}});
    // Adds no interface: a text frame differs from a spline by its class ID and by what its
    // IGraphicFrameData reports.
    Define(model, kTextFrameItemBoss, kSplineItemBoss, "kTextFrameItemBoss", {});
    Define(model, kGroupItemBoss, kPageItemBoss, "kGroupItemBoss",
           {{IID_IGEOMETRY, kGroupGeometryImpl}});
    Define(model, kImageItemBoss, kPageItemBoss, "kImageItemBoss",
           {{IID_IGEOMETRY, kRectGeometryImpl}, {IID_IPLACEDCONTENT, kPlacedContentImpl}});
    // Not derived from kPageItemBoss, so an inline has no lock, name, graphic attributes or object
    // style. Code that asks for those must expect a null interface.
    Define(model, kInlineBoss, {}, "kInlineBoss",
           {{IID_IHIERARCHY, kHierarchyImpl},
            {IID_ITRANSFORM, kTransformImpl},
            {IID_IINLINEDATA, kInlineDataImpl},
            {IID_IITEMREDRAW, kItemRedrawImpl}});
    Define(model, kStyleBoss, {}, "kStyleBoss",
           {{IID_ISTYLEINFO, kStyleInfoImpl}, {IID_ISTYLEATTRIBUTES, kStyleAttributesImpl}});
    Define(model, kStyleGroupBoss, {}, "kStyleGroupBoss", {{IID_ISTYLEGROUP, kStyleGroupImpl}});
    Define(model, kStyleTableBoss, {}, "kStyleTableBoss", {{IID_ISTYLETABLE, kStyleTableImpl}});
    // CreateSwatch needs both interfaces and gives back an invalid UID if either is absent.
    Define(model, kColorBoss, {}, "kColorBoss",
           {{IID_ICOLORDATA, kColorDataImpl}, {IID_ISWATCHINFO, kSwatchInfoImpl}});
    Define(model, kColorGroupBoss, {}, "kColorGroupBoss", {{IID_ICOLORGROUP, kColorGroupImpl}});
    for (auto [name, id] : std::initializer_list<std::pair<const char*, uint32>>{
             {"IID_IHIERARCHY", IID_IHIERARCHY.Get()},
             {"IID_IGEOMETRY", IID_IGEOMETRY.Get()},
             {"IID_ITRANSFORM", IID_ITRANSFORM.Get()},
             {"IID_IKEYEDITEMDATA", IID_IKEYEDITEMDATA.Get()}})
        qhost::RegisterNamedID(name, id);
}

// Ink amounts run from 0 to 1 while the names give percent: the 15 in "C=15 M=100 Y=100 K=0" is
// 0.15 in `cmyk`.
struct DefaultSwatch {
    const char* name;
    K2Vector<PMReal> cmyk;
};

// The swatches are created in the database first and then added to `list`, since CreateSwatch does
// not list what it makes.
void SetUpSwatches(IDataBase* db, ISwatchList* list) {
    // None carries an empty list of values, unlike Paper, which has four inks at zero.
    const UID none = CreateSwatch(db, PMString("None", PMString::kDontTranslateDuringCall),
                                  SwatchKind::kNone, kPMCsCalCMYK, {});
    const UID registration =
        CreateSwatch(db, PMString("Registration", PMString::kDontTranslateDuringCall),
                     SwatchKind::kRegistration, kPMCsCalCMYK, {1, 1, 1, 1});
    const UID paper = CreateSwatch(db, PMString("Paper", PMString::kDontTranslateDuringCall),
                                   SwatchKind::kPaper, kPMCsCalCMYK, {0, 0, 0, 0});
    const UID black = CreateSwatch(db, PMString("Black", PMString::kDontTranslateDuringCall),
                                   SwatchKind::kBlack, kPMCsCalCMYK, {0, 0, 0, 1});
    for (UID u : {none, registration, paper, black})
        list->AddSwatch(u);
    // The order here is none, black, paper, registration, not the order of creation above. All
    // four are plain UIDs, so the compiler would not notice a swap.
    list->SetSpecial(none, black, paper, registration);
    list->SetDefaults(none, black);
    // MapSwatch matches swatches between documents by name. Because new documents start with these
    // same names, an item copied from one to another can find its colour again.
    for (const auto& s : {DefaultSwatch{"C=100 M=0 Y=0 K=0", {1, 0, 0, 0}},
                          DefaultSwatch{"C=0 M=100 Y=0 K=0", {0, 1, 0, 0}},
                          DefaultSwatch{"C=0 M=0 Y=100 K=0", {0, 0, 1, 0}},
                          DefaultSwatch{"C=15 M=100 Y=100 K=0", {0.15, 1, 1, 0}},
                          DefaultSwatch{"C=75 M=5 Y=100 K=0", {0.75, 0.05, 1, 0}},
                          DefaultSwatch{"C=100 M=90 Y=10 K=0", {1, 0.9, 0.1, 0}}})
        list->AddSwatch(CreateSwatch(db, PMString(s.name, PMString::kDontTranslateDuringCall),
                                     SwatchKind::kProcess, kPMCsCalCMYK, s.cmyk));
}

// A null `none` means that the default style also serves as the "no style" entry.
struct DefaultStyles {
    StyleKind kind;
    const char* none;        // the "no style" entry, or null
    const char* defaultName; // the default style
};

// Makes one style table per kind and hands it to the workspace, then fills it with the built-in
// styles.
void SetUpStyles(IDataBase* db, IWorkspace* ws) {
    for (const auto& d :
         {DefaultStyles{StyleKind::kParagraph, "[No Paragraph Style]", "[Basic Paragraph]"},
          DefaultStyles{StyleKind::kCharacter, nullptr, "[None]"},
          DefaultStyles{StyleKind::kObject, "[None]", "[Basic Graphics Frame]"},
          DefaultStyles{StyleKind::kTable, "[No Table Style]", "[Basic Table]"},
          DefaultStyles{StyleKind::kCell, nullptr, "[None]"}}) {
        const UID table = db->NewUID(kStyleTableBoss);
        InterfacePtr<IStyleTable> t(db, table, IID_ISTYLETABLE);
        // The kind has to be set before the first CreateStyle, which reads it from the table and
        // stamps it on the style.
        t->SetKind(d.kind);
        ws->SetStyleTable(d.kind, table);
        // Stays invalid when the kind has no separate entry; the validity test below depends on
        // that.
        UID none;
        if (d.none) {
            none = CreateStyle(db, table, PMString(d.none, PMString::kDontTranslateDuringCall),
                               kInvalidUID, kInvalidUID);
        }
        // The default is based on the "no style" entry where there is one: "[Basic Paragraph]" on
        // "[No Paragraph Style]", but the character style "[None]" on nothing.
        const UID def =
            CreateStyle(db, table, PMString(d.defaultName, PMString::kDontTranslateDuringCall),
                        none, kInvalidUID);
        // For characters `none` is invalid, so both UIDs name the single "[None]". For paragraphs
        // they name two different styles.
        t->SetNoStyleUID(none.IsValid() ? none : def);
        t->SetDefaultStyleUID(def);
        // Object styles get a third entry for text frames. It is a sibling of the default, based
        // on "[None]" and not on "[Basic Graphics Frame]".
        if (d.kind == StyleKind::kObject)
            CreateStyle(db, table,
                        PMString("[Basic Text Frame]", PMString::kDontTranslateDuringCall), none,
                        kInvalidUID);
    }
}

// Runs as a setup hook on a document that has its interfaces but no swatches, styles, spreads or
// layers of its own yet.
void SetUpDocument(IDocument* doc) {
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
    InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
    InterfacePtr<ILayerList> layers(doc, IID_ILAYERLIST);
    // Tested before anything is created, so a document lacking one of these is left untouched
    // rather than half set up.
    if (!swatches || !ws || !layers) return;
    SetUpSwatches(db, swatches);
    SetUpStyles(db, ws);
    const UID master = CreateSpread(db, 0, 1, kDefaultPageWidth, kDefaultPageHeight, true,
                                    PMString("A-Master", PMString::kDontTranslateDuringCall));
    const UID spread = CreateSpread(db, 0, 1, kDefaultPageWidth, kDefaultPageHeight);
    // Both spreads exist by now with just their pages layer, and CreateDocumentLayer gives each of
    // them a spread layer for this one.
    const UID layer =
        CreateDocumentLayer(db, PMString("Layer 1", PMString::kDontTranslateDuringCall));
    layers->SetActiveLayerUID(layer);
    InterfacePtr<ISpread> s(db, spread, IID_ISPREAD);
    InterfacePtr<IPage> page(db, s->GetNthPageUID(0), IID_IPAGE);
    // Only the ordinary page is given a master; the master's own page is left without one.
    if (page) page->SetMasterSpreadUID(master);
}

struct SetupRegistrar {
    SetupRegistrar() { qhost::Application::DocumentSetupHooks().push_back(SetUpDocument); }
};
// Exists for its constructor, which adds the hook during static initialization.
const SetupRegistrar kSetup;

} // namespace

// SetUpDocument creates objects of these classes, so InstallModel has to have run before the first
// document is set up.
HOST_MODULE(model, InstallModel);
