#pragma once
// The host's control view: a widget's ID, kind, enabled and shown states and
// frame. Plain widgets use it as it is; drawn views (DVControlView) derive
// from it and paint themselves.

#include "host/ui/Widgets.h"

class CControlView : public IControlView {
public:
    WidgetID GetWidgetID() const override { return id_; }
    void SetWidgetID(const WidgetID& id) override { id_ = id; }
    const std::string& GetKind() const override { return kind_; }
    void SetKind(const std::string& kind) override { kind_ = kind; }
    void Enable(bool16 recurse, bool16 invalidate) override;
    void Disable(bool16 invalidate) override;
    bool16 IsEnabled() const override { return enabled_; }
    void Show(bool16 doShow) override { shown_ = doShow ? kTrue : kFalse; }
    void Hide() override { shown_ = kFalse; }
    bool16 IsVisible() const override { return shown_; }
    WidgetRect GetFrame() const override { return frame_; }
    void SetFrame(const WidgetRect& frame, bool16 invalidate) override;
    void MoveTo(const PMPoint& p, bool16 invalidate) override;
    void Invalidate(const WidgetRect*) override { ++invalidations_; }
    int32 GetInvalidationCount() const override { return invalidations_; }
    PMPoint ContentToWindow(const PMPoint& p) const override;

private:
    WidgetID id_;
    std::string kind_ = "panel";
    bool16 enabled_ = kTrue;
    bool16 shown_ = kTrue;
    WidgetRect frame_;
    int32 invalidations_ = 0;
};
