// The text area's boss classes, defined when a session starts.

#include "host/command/ISubject.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/Resources.h"
#include "host/session/SessionIDs.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/TextIDs.h"

#include <tuple>

namespace {

// Enters the text classes in the object model: each boss class is defined as a list of interface
// IDs paired with the implementations that answer for them. Stories, frame columns, tables and
// strands get classes of their own, while the document's existing class is extended with the story
// list and the selections. Last, a number of the class and interface IDs are registered under
// their names. The implementations are referred to by ID alone, so no implementation class is
// needed here.
void InstallText(ObjectModel& model) {
    // The host's own classes, under IDs of their own: they cannot clash.
    std::ignore = model.classes.Define({kTextStoryBoss,
                                        {},
                                        "kTextStoryBoss",
                                        {{IID_ISUBJECT, kSubjectImpl},
                                         {IID_ITEXTMODEL, kTextModelImpl},
                                         {IID_ITEXTMODELCMDS, kTextModelCmdsImpl},
                                         {IID_ICOMPOSESCANNER, kComposeScannerImpl},
                                         {IID_IFRAMELIST, kFrameListImpl},
                                         {IID_ISTORYORIENTATION, kStoryOrientationImpl},
                                         {IID_ITABLELIST, kTableListImpl},
                                         {IID_ISTORYNOTES, kStoryNotesImpl}}});
    std::ignore = model.classes.Define(
        {kTextFrameColumnBoss,
         {},
         "kTextFrameColumnBoss",
         {{IID_ISUBJECT, kSubjectImpl}, {IID_ITEXTFRAMECOLUMN, kTextFrameColumnImpl}}});
    std::ignore = model.classes.Define({kTableModelBoss,
                                        {},
                                        "kTableModelBoss",
                                        {{IID_ISUBJECT, kSubjectImpl},
                                         {IID_ITABLEMODEL, kTableModelImpl},
                                         {IID_ITABLETEXTCONTAINER, kTableTextContainerImpl},
                                         {IID_ITABLEANCHOR, kTableAnchorImpl}}});
    // The three attribute strands share one implementation and differ in class ID alone.
    // CreateStrandRaw recognises them by the interface given here.
    for (auto [cls, name] : {std::pair{kCharAttrStrandBoss, "kCharAttrStrandBoss"},
                             std::pair{kParaAttrStrandBoss, "kParaAttrStrandBoss"},
                             std::pair{kRubyStrandBoss, "kRubyStrandBoss"}})
        std::ignore = std::ignore =
            model.classes.Define({cls, {}, name, {{IID_IATTRIBUTESTRAND, kAttributeStrandImpl}}});
    // Offers a different interface from the attribute strands, which is how CreateStrandRaw knows
    // to give it the story but no attribute runs.
    std::ignore = model.classes.Define({kComposedLineStrandBoss,
                                        {},
                                        "kComposedLineStrandBoss",
                                        {{IID_ICOMPOSEDLINESTRAND, kComposedLineStrandImpl}}});
    // The document holds its story list and its text and table selection.
    model.classes.AddIn(kDocBoss, IID_ISTORYLIST, kStoryListImpl);
    // AddIn adds an interface to a class defined elsewhere, where Define would make a new one.
    model.classes.AddIn(kDocBoss, IID_ITEXTSELECTION, kTextSelectionImpl);
    model.classes.AddIn(kDocBoss, IID_ITABLESELECTION, kTableSelectionImpl);

    // The pairs repeat the ID's name as a string, so a renamed ID has to be changed in both
    // places. Only the IDs listed can be found by name through this registration; the composed
    // line strand, for instance, is not among them.
    for (auto [name, id] : {std::pair{"kTextStoryBoss", kTextStoryBoss.Get()},
                            std::pair{"kTextFrameColumnBoss", kTextFrameColumnBoss.Get()},
                            std::pair{"kTableModelBoss", kTableModelBoss.Get()},
                            std::pair{"kCharAttrStrandBoss", kCharAttrStrandBoss.Get()},
                            std::pair{"kParaAttrStrandBoss", kParaAttrStrandBoss.Get()},
                            std::pair{"kRubyStrandBoss", kRubyStrandBoss.Get()},
                            std::pair{"IID_ITEXTMODEL", IID_ITEXTMODEL.Get()},
                            std::pair{"IID_ITEXTFRAMECOLUMN", IID_ITEXTFRAMECOLUMN.Get()},
                            std::pair{"IID_ITABLEMODEL", IID_ITABLEMODEL.Get()}})
        qhost::RegisterNamedID(name, id);
}

} // namespace

// Hands InstallText to the host as the text module's installer; nothing here calls it directly.
HOST_MODULE(text, InstallText);
