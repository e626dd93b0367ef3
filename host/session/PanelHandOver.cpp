/*
 * Keeps a list of panel hand-overs on the session, each with its occasion and the panel's UID. The
 * two hand-over methods append to it, and readers see that order until ClearHandOvers empties it.
 */
#include "host/session/PanelHandOver.h"

#include "host/object/ImplementationRegistry.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"

namespace {

class PanelHandOverUtils : public IPanelHandOverUtils {
public:
    void HandOverWithoutDocuments(UID panel) override {
        handOvers_.push_back({qhost::PanelHandOver::Occasion::kLastDocumentClosed, panel});
    }
    void HandOverOnRequest(UID panel) override {
        handOvers_.push_back({qhost::PanelHandOver::Occasion::kAskedByUser, panel});
    }
    // Returns the live list, not a copy: later hand-overs and ClearHandOvers change what the
    // caller sees, so copy it to keep a snapshot.
    const std::vector<qhost::PanelHandOver>& HandOvers() const override { return handOvers_; }
    void ClearHandOvers() override { handOvers_.clear(); }

private:
    std::vector<qhost::PanelHandOver> handOvers_;
};

void InstallPanelHandOver(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_IPANELHANDOVERUTILS, kPanelHandOverUtilsImpl);
}

} // namespace

HOST_IMPLEMENTATION(PanelHandOverUtils, kPanelHandOverUtilsImpl);
HOST_MODULE(panelHandOver, InstallPanelHandOver);
