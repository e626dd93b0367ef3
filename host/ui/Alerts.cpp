// Alerts, progress bars and choosers answered from the session's UI services.

#include "host/ui/Alerts.h"

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"

#include <algorithm>

namespace {

// Holds a first-in first-out queue for each kind of answer, the record of what was shown and the
// keys of silenced warnings. The queues are independent, so order matters only among answers of
// one kind. ClearRecord empties the record alone: pending answers and silenced keys stay.
class UIServices : public IUIServices {
public:
    void PushAlertAnswer(int16 button) override { alerts_.push_back(button); }
    void PushWarningAnswer(WarningAnswer answer) override { warnings_.push_back(answer); }
    // One path becomes a list of one and a cancel an empty list, so both push calls feed the same
    // queue and either chooser dialog can take the answer.
    void PushChooserAnswer(std::optional<std::string> path) override {
        choosers_.push_back(path ? std::vector<std::string>{std::move(*path)}
                                 : std::vector<std::string>{});
    }
    void PushChooserAnswers(std::vector<std::string> paths) override {
        choosers_.push_back(std::move(paths));
    }
    void PushProgressCancel(int32 at) override { cancels_.push_back(at); }
    const std::vector<Shown>& Record() const override { return record_; }
    void ClearRecord() override { record_.clear(); }

    std::optional<int16> TakeAlertAnswer() override { return Take(alerts_); }
    std::optional<WarningAnswer> TakeWarningAnswer() override { return Take(warnings_); }
    // Two layers tell three cases apart: an empty outer value means no answer was queued, an empty
    // inner one a queued cancel, otherwise the path. The whole queue entry is used up, so from an
    // answer of three paths the last two are dropped.
    std::optional<std::optional<std::string>> TakeChooserAnswer() override {
        auto answer = Take(choosers_);
        if (!answer) return std::nullopt;
        if (answer->empty()) return std::optional<std::string>();
        return std::optional<std::string>(std::move(answer->front()));
    }
    std::optional<std::vector<std::string>> TakeChooserAnswers() override {
        return Take(choosers_);
    }
    std::optional<int32> TakeProgressCancel() override { return Take(cancels_); }
    // Returns the index of the new entry, which stays usable with Entry as the record grows.
    int32 Add(const Shown& shown) override {
        record_.push_back(shown);
        return static_cast<int32>(record_.size()) - 1;
    }
    // The pointer is good only until the next Add or ClearRecord, as the vector may reallocate. An
    // index outside the record, such as the -1 of a bar that was never recorded, gives null.
    Shown* Entry(int32 index) override {
        return index >= 0 && index < static_cast<int32>(record_.size())
                   ? &record_[static_cast<size_t>(index)]
                   : nullptr;
    }
    std::set<uint32>& SuppressedWarnings() override { return suppressed_; }

private:
    template <class T> static std::optional<T> Take(std::deque<T>& q) {
        if (q.empty()) return std::nullopt;
        T v = std::move(q.front());
        q.pop_front();
        return v;
    }
    std::deque<int16> alerts_;
    std::deque<WarningAnswer> warnings_;
    std::deque<std::vector<std::string>> choosers_; // empty: cancelled
    std::deque<int32> cancels_;
    std::vector<Shown> record_;
    std::set<uint32> suppressed_;
};
HOST_IMPLEMENTATION(UIServices, kUIServicesImpl);

// Translate changes the string it is called on, so it works on a copy and the caller's string
// keeps its form.
std::string Shows(const PMString& s) {
    PMString copy = s;
    copy.Translate();
    return copy.GetPlatformString();
}

IUIServices::Shown Make(IUIServices::Kind kind, std::string message) {
    IUIServices::Shown shown;
    shown.kind = kind;
    shown.message = std::move(message);
    return shown;
}

} // namespace

namespace qhost::ui {
// The returned pointer carries a reference that the caller must release; the callers below hand it
// straight to an InterfacePtr.
IUIServices* QueryUIServices() {
    ISession* session = GetExecutionContextSession();
    return session ? static_cast<IUIServices*>(session->QueryInterface(IID_IUISERVICES)) : nullptr;
}
} // namespace qhost::ui

// Takes nothing from the alert queue, so an answer pushed in advance waits for the next
// ModalAlert.
void CAlert::InformationAlert(const PMString& message) {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (!ui) return;
    IUIServices::Shown shown = Make(IUIServices::kInformation, Shows(message));
    shown.buttons = {"OK"};
    shown.answer = 1;
    ui->Add(shown);
}

int16 CAlert::ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                         const PMString& button3, int16 defaultButton, int16) {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (!ui) return defaultButton;
    IUIServices::Shown shown = Make(IUIServices::kModal, Shows(message));
    // Empty buttons are left out and the recorded list closes up, while the answer keeps its
    // number: with button 2 empty, an answer of 3 is returned as 3 though the record lists two
    // buttons.
    for (const PMString* b : {&button1, &button2, &button3})
        if (!b->empty()) shown.buttons.push_back(Shows(*b));
    shown.answer = ui->TakeAlertAnswer().value_or(defaultButton);
    ui->Add(shown);
    return static_cast<int16>(shown.answer);
}

int16 CAlert::WarningAlertWithDontShowAgain(const PMString& message, uint32 key,
                                            int16 defaultButton, int16, const PMString& title,
                                            const PMString& button1, const PMString& button2,
                                            int16) {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (!ui) return defaultButton;
    IUIServices::Shown shown = Make(IUIServices::kWarningDontShowAgain, Shows(message));
    shown.buttons = {Shows(title), Shows(button1), Shows(button2)};
    // Suppression is tested before an answer is taken, so a silenced warning leaves the queue
    // untouched for the next one. It is still recorded, marked as suppressed.
    if (ui->SuppressedWarnings().count(key)) {
        shown.suppressed = true;
        shown.answer = defaultButton;
    } else {
        auto answer = ui->TakeWarningAnswer();
        shown.answer = answer ? answer->button : defaultButton;
        // The key affects later calls only. With default 1 and a queued answer of button 2 with
        // dontShowAgain, this call returns 2 and the next one with the same key returns 1.
        if (answer && answer->dontShowAgain) ui->SuppressedWarnings().insert(key);
    }
    ui->Add(shown);
    return static_cast<int16>(shown.answer);
}

// Adds its entry to the record and takes at most one queued cancel, at construction, even when the
// bar is not cancellable. Without UI services `record_` stays -1 and the bar merely keeps its own
// position.
BaseProgressBar::BaseProgressBar(const PMString& title, int32 minimum, int32 maximum,
                                 bool16 cancellable)
    : minimum_(minimum), maximum_(maximum), position_(minimum), cancellable_(cancellable) {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (!ui) return;
    IUIServices::Shown shown = Make(IUIServices::kProgress, Shows(title));
    shown.minimum = minimum;
    shown.maximum = maximum;
    shown.lastPosition = minimum;
    record_ = ui->Add(shown);
    cancelAt_ = ui->TakeProgressCancel();
}

BaseProgressBar::~BaseProgressBar() = default;

void BaseProgressBar::SetPosition(int32 position) {
    position_ = position;
    // The cancel comes at the first position at or past the mark: with a mark of 50, going from 40
    // to 60 cancels at 60. Moving back below the mark does not undo it.
    if (cancellable_ && cancelAt_ && position >= *cancelAt_) cancelled_ = true;
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (auto* entry = ui ? ui->Entry(record_) : nullptr) {
        entry->lastPosition = position;
        entry->cancelled = cancelled_;
    }
}

// The old state is saved before the reset so that the caller still learns of the cancel. The mark
// stays, so a later SetPosition at or past it cancels again.
bool16 BaseProgressBar::WasCancelled(bool16 reset) {
    const bool16 was = cancelled_ ? kTrue : kFalse;
    if (reset) cancelled_ = false;
    return was;
}

// Only the title, the range and `cancellable` count: a bar made with `showBar` false is recorded
// like any other.
RangeProgressBar::RangeProgressBar(const PMString& title, int32 minimum, int32 maximum, bool16,
                                   bool16 cancellable, void*, uint32, void*)
    : BaseProgressBar(title, minimum, maximum, cancellable) {}

// The description is translated for display, the extension kept as given. Filters do not restrict
// the answers the dialogs accept.
void SDKFileChooserBase::AddFilter(uint32 macType, const PMString& extension,
                                   const PMString& description) {
    filters_.push_back({macType, extension.GetPlatformString(), Shows(description)});
}

void SDKFileChooserBase::ShowDialog() {
    // A chooser can be shown again, so the last choice is cleared first; a cancel or missing UI
    // services then leaves nothing chosen.
    chosen_ = kFalse;
    path_.clear();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (!ui) return;
    IUIServices::Shown shown = Make(kind_, Shows(title_));
    // Both layers are tested: no queued answer and a queued cancel end alike, as a cancelled
    // chooser.
    if (auto answer = ui->TakeChooserAnswer(); answer && *answer) {
        chosen_ = kTrue;
        path_ = **answer;
    }
    shown.path = path_;
    shown.cancelled = !chosen_;
    ui->Add(shown);
}

void SDKFileChooserBase::ShowMultipleDialog() {
    chosen_ = kFalse;
    path_.clear();
    paths_.clear();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (!ui) return;
    IUIServices::Shown shown = Make(kind_, Shows(title_));
    if (auto answer = ui->TakeChooserAnswers(); answer && !answer->empty()) {
        chosen_ = kTrue;
        paths_ = std::move(*answer);
        // Read from `paths_`, since the answer has just been moved from. It lets GetPath return
        // the first file after a choice of several.
        path_ = paths_.front();
    }
    shown.path = path_;
    shown.paths = paths_;
    shown.cancelled = !chosen_;
    ui->Add(shown);
}
