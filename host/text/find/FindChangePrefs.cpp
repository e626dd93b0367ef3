/*
 * Keeps the session's find and change settings in memory, one set of options per search mode, and
 * adds them to the session boss. The per-mode setters go through Of, which turns the caller's mode
 * into one of the two valid ones and picks the set to write, so such a write never switches the
 * current mode. The search state stands apart from the settings: it is the one value that is
 * persisted, and a negative one also ends the find service's search.
 */
#include "host/text/find/FindChangePrefs.h"

#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/Resources.h"
#include "host/text/find/FindService.h"

namespace {

class FindChangeOptions : public IFindChangeOptions {
public:
    int32 GetSearchState() const override { return state_; }
    void SetSearchState(int32 state) override {
        // Called before state_ changes, because state_ is what ReadWrite persists; the setters
        // that touch only settings_ need no such call.
        PreDirty();
        state_ = state;
        // Any negative state ends the search, not just -1. The state is stored first, so it is
        // already in place when EndSearch runs, and it is kept even when no service is found.
        if (state < 0) {
            // The session's find service sits beside these options.
            InterfacePtr<IFindService> service(this, IID_IFINDSERVICE);
            if (service) service->EndSearch();
        }
    }
    // This single int32 is the whole record: transferring another field here changes the layout
    // that saved data is read with.
    void ReadWrite(IPMStream* s, ImplementationID) override { s->XferInt32(state_); }

    void SetWholeWord(bool16 on, int32 mode) override { Of(mode).wholeWord = on; }
    void SetCaseSensitive(bool16 on, int32 mode) override { Of(mode).caseSensitive = on; }
    void SetWidthSensitive(bool16 on, int32 mode) override { Of(mode).widthSensitive = on; }
    void SetKanaSensitive(bool16 on, int32 mode) override { Of(mode).kanaSensitive = on; }
    void SetSearchMode(int32 mode) override { settings_.mode = Valid(mode); }
    void SetIncludeLockedLayers(bool16 on, int32 mode) override {
        Of(mode).includeLockedLayers = on;
    }
    void SetIncludeTableCells(bool16 on, int32 mode) override { Of(mode).includeTableCells = on; }
    void SetIncludeHiddenLayers(bool16 on, int32 mode) override {
        Of(mode).includeHiddenLayers = on;
    }
    void SetIncludeFootnotes(bool16 on, int32 mode) override { Of(mode).includeFootnotes = on; }
    void SetIncludeLockedStories(bool16 on, int32 mode) override {
        Of(mode).includeLockedStories = on;
    }
    void SetIncludeMasterPages(bool16 on, int32 mode) override { Of(mode).includeMasterPages = on; }
    void SetFindString(const WideString& text, int32 mode) override { Of(mode).findText = text; }
    void SetChangeString(const WideString& text, int32 mode) override {
        Of(mode).changeText = text;
    }
    void SetFindCharStyle(UID style, IDataBase*, int32 mode) override {
        Of(mode).findCharStyle = style;
    }
    void SetFindParaStyle(UID style, IDataBase*, int32 mode) override {
        Of(mode).findParaStyle = style;
    }
    void SetChangeCharStyle(UID style, IDataBase*, int32 mode) override {
        Of(mode).changeCharStyle = style;
    }
    void SetChangeParaStyle(UID style, IDataBase*, int32 mode) override {
        Of(mode).changeParaStyle = style;
    }
    void Reset() override { settings_ = {}; }

    int32 GetSearchMode() const override { return settings_.mode; }
    FindChangeSettings GetSettings() const override { return settings_; }
    void SetSettings(const FindChangeSettings& settings) override {
        settings_ = settings;
        // The caller's mode is a plain int32 and may hold anything, so it is corrected after the
        // copy; done earlier, the copy would overwrite the correction.
        settings_.mode = Valid(settings.mode);
    }

private:
    // Whatever is not kGrepSearch counts as text: 1 stays 1, while 0, 7 and -1 all give 0. No mode
    // is refused.
    static int32 Valid(int32 mode) { return mode == kGrepSearch ? kGrepSearch : kTextSearch; }
    FindChangeModeOptions& Of(int32 mode) { return settings_.Of(Valid(mode)); }

    int32 state_ = 0;
    FindChangeSettings settings_;
};

void InstallFindChangePrefs(ObjectModel& model) {
    // SetSearchState asks its own object for the find service, so it depends on both being on this
    // boss.
    model.classes.AddIn(kSessionBoss, IID_IFINDCHANGEOPTIONS, kFindChangeOptionsImpl);
    qhost::RegisterNamedID("IID_IFINDCHANGEOPTIONS", IID_IFINDCHANGEOPTIONS.Get());
}

} // namespace

HOST_PERSISTENT_IMPLEMENTATION(FindChangeOptions, kFindChangeOptionsImpl);
HOST_MODULE(findchangeprefs, InstallFindChangePrefs);
