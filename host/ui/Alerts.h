#pragma once
// Host services that ask the user: alerts, progress bars, file and folder
// choosers. Nothing waits for a person: answers are given in advance by tests
// and session scripts (IUIServices), every question has a non-interactive
// default, and everything shown is recorded.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/model/Links.h"
#include "host/object/IPMUnknown.h"
#include "host/ui/UIIDs.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

class IUIServices : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IUISERVICES;
    enum Kind {
        kInformation,
        kModal,
        kWarningDontShowAgain,
        kProgress,
        kOpenFile,
        kSaveFile,
        kFolder
    };
    struct Shown {
        Kind kind = kInformation;
        std::string message; // alert text, progress or chooser title
        std::vector<std::string> buttons;
        int32 answer = 0;               // button chosen (alerts)
        std::string path;               // chooser: the path chosen, empty when cancelled
        std::vector<std::string> paths; // chooser of several files: every path chosen
        bool suppressed = false;        // a warning the user asked not to show again
        int32 minimum = 0, maximum = 0, lastPosition = 0; // progress
        bool cancelled = false;                           // progress cancelled, chooser cancelled
    };
    struct WarningAnswer {
        int16 button;
        bool dontShowAgain;
    };

    // Answers given in advance, used first in first out. Without one, a modal
    // alert answers its default button, a warning its default button, a
    // chooser cancels, a progress bar runs to its end.
    virtual void PushAlertAnswer(int16 button) = 0;
    virtual void PushWarningAnswer(WarningAnswer answer) = 0;
    // A chosen path, or std::nullopt for a cancelled chooser.
    virtual void PushChooserAnswer(std::optional<std::string> path) = 0;
    // Several chosen paths, in the order the chooser returns them (an empty
    // list cancels). A chooser of one file takes the first.
    virtual void PushChooserAnswers(std::vector<std::string> paths) = 0;
    // The next progress bar reports a cancel once its position reaches `at`.
    virtual void PushProgressCancel(int32 at) = 0;

    virtual const std::vector<Shown>& Record() const = 0;
    virtual void ClearRecord() = 0;

    // Used by the services below.
    virtual std::optional<int16> TakeAlertAnswer() = 0;
    virtual std::optional<WarningAnswer> TakeWarningAnswer() = 0;
    virtual std::optional<std::optional<std::string>> TakeChooserAnswer() = 0;
    // The next answer whole; nothing when none was given.
    virtual std::optional<std::vector<std::string>> TakeChooserAnswers() = 0;
    virtual std::optional<int32> TakeProgressCancel() = 0;
    virtual int32 Add(const Shown& shown) = 0;
    virtual Shown* Entry(int32 index) = 0;
    virtual std::set<uint32>& SuppressedWarnings() = 0;
};

namespace qhost::ui {
// The session's UI services, with a reference; null without a session.
IUIServices* QueryUIServices();
} // namespace qhost::ui

class CAlert {
public:
    static void InformationAlert(const PMString& message);
    // Returns the number (1..3) of the button chosen.
    static int16 ModalAlert(const PMString& message, const PMString& button1,
                            const PMString& button2, const PMString& button3,
                            int16 defaultButton = 1, int16 cancelButton = 2);
    // A warning that the user can ask not to show again (under `key`): once
    // asked, later calls with the key answer `defaultButton` without showing.
    static int16 WarningAlertWithDontShowAgain(const PMString& message, uint32 key,
                                               int16 defaultButton, int16 cancelButton,
                                               const PMString& title, const PMString& button1,
                                               const PMString& button2, int16 icon = 1);
};

class BaseProgressBar {
public:
    BaseProgressBar(const PMString& title, int32 minimum, int32 maximum, bool16 cancellable);
    virtual ~BaseProgressBar();
    BaseProgressBar(const BaseProgressBar&) = delete;
    BaseProgressBar& operator=(const BaseProgressBar&) = delete;

    void SetPosition(int32 position);
    int32 GetPosition() const { return position_; }
    int32 GetMinimum() const { return minimum_; }
    int32 GetMaximum() const { return maximum_; }
    void SetTaskText(const PMString& text) { task_ = text; }
    // Whether the user cancelled; `reset` clears the cancel once reported.
    bool16 WasCancelled(bool16 reset = kFalse);
    void Abort() { aborted_ = true; }

private:
    int32 record_ = -1;
    int32 minimum_, maximum_;
    int32 position_;
    bool16 cancellable_;
    std::optional<int32> cancelAt_;
    bool cancelled_ = false;
    bool aborted_ = false;
    PMString task_;
};

class RangeProgressBar : public BaseProgressBar {
public:
    RangeProgressBar(const PMString& title, int32 minimum, int32 maximum, bool16 showBar = kTrue,
                     bool16 cancellable = kTrue, void* controlData = nullptr, uint32 flags = 0,
                     void* callback = nullptr);
};

// File and folder choosers. ShowDialog takes the next answer given in
// advance; without one the chooser is cancelled.
class SDKFileChooserBase {
public:
    virtual ~SDKFileChooserBase() = default;
    void SetTitle(const PMString& title) { title_ = title; }
    const PMString& GetTitle() const { return title_; }
    void AddFilter(uint32 macType, const PMString& extension, const PMString& description);
    void AddAllFiles() {}
    void SetPath(const PMString& path) { start_ = path; }
    void ShowDialog();
    // The chooser of several files: every path of the answer is chosen.
    void ShowMultipleDialog();
    bool16 IsChosen() const { return chosen_; }
    // Every chosen path (UTF-8), in the order the chooser returns them.
    const std::vector<std::string>& GetPaths() const { return paths_; }
    // The chosen path (UTF-8), empty when nothing was chosen.
    PMString GetPath() const { return PMString(path_, PMString::kDontTranslateDuringCall); }
    const std::string& GetPathString() const { return path_; }
    struct Filter {
        uint32 macType;
        std::string extension, description;
    };
    const std::vector<Filter>& Filters() const { return filters_; }

protected:
    SDKFileChooserBase(IUIServices::Kind kind, PMString title)
        : kind_(kind), title_(std::move(title)) {}

private:
    IUIServices::Kind kind_;
    PMString title_;
    PMString start_;
    std::vector<Filter> filters_;
    bool16 chosen_ = kFalse;
    std::string path_;
    std::vector<std::string> paths_;
};

// The files a chooser of several files returns, in its order.
using SysFileList = K2Vector<IDFile>;

class SDKFileOpenChooser : public SDKFileChooserBase {
public:
    SDKFileOpenChooser() : SDKFileChooserBase(IUIServices::kOpenFile, "Open a File") {}
};

class SDKFileSaveChooser : public SDKFileChooserBase {
public:
    SDKFileSaveChooser() : SDKFileChooserBase(IUIServices::kSaveFile, "Save a File") {}
    void SetFilename(const PMString& name) { name_ = name; }
    const PMString& GetFilename() const { return name_; }

private:
    PMString name_;
};

class SDKFolderChooser : public SDKFileChooserBase {
public:
    SDKFolderChooser() : SDKFileChooserBase(IUIServices::kFolder, "Choose a Folder") {}
};
