// The one-by-one find/change dialog: each pair of a list changed once, in
// order through the chosen scope, as one undoable step "findchange".

#include "plugin/ImplementationList.h"
#include "styles/FindChangeListDialogObserver.h"
#include "styles/FindChangeRuns.h"
#include "styles/StylesIDs.h"

class oneFindChangeDialogObserver : public FindChangeListDialogObserver {
protected:
    WideString OpeningListText() const override {
        return WideString::FromUTF8(
            "依次查找只会查找到第一个匹配项，然后从该位置开始查找下一个搜索项，这个功能在你确定搜"
            "索内容一定出现在文档中时会节省很多搜索时间，并且查找项的顺序也会影响搜索时间，理想状"
            "态下，搜索的词条与顺序匹配文档内容的顺序时，搜索一次就可完成");
    }
    int32 Run(const K2Vector<FindChangePair>& pairs,
              const FindChangeRunSettings& settings) override {
        return RunFindChangeList(pairs, settings);
    }
};

CREATE_PMINTERFACE(oneFindChangeDialogObserver, kOneFindChangeDialogObserverImpl);
