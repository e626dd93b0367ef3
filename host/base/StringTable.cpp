/*
 * Keeps the translations by locale and key, and lets PMString::Translate reach them through one
 * process-wide current table.
 */
#include "host/base/StringTable.h"

#include "host/base/PMString.h"

namespace qhost {

namespace {
StringTable* gCurrent = nullptr;
}

StringTable& StringTable::Instance() {
    static StringTable outside;
    return gCurrent ? *gCurrent : outside;
}

void StringTable::SetCurrent(StringTable* table) {
    // Only the pointer is kept, so the table must outlive its time as the current one; null brings
    // back the fallback.
    gCurrent = table;
}

void StringTable::Add(const std::string& locale, const std::string& key, const std::string& text) {
    tables_[locale][key] = text;
}

std::optional<std::string> StringTable::Lookup(const std::string& key) const {
    // The user's locale comes first, then enUS for keys it lacks.
    for (const auto& locale : {locale_, std::string("enUS")}) {
        auto table = tables_.find(locale);
        if (table == tables_.end()) continue;
        auto entry = table->second.find(key);
        if (entry != table->second.end()) return entry->second;
    }
    return std::nullopt;
}

} // namespace qhost

void PMString::Translate() {
    // A second call does nothing, so translated text is not looked up as a key.
    if (!translatable_) return;
    if (auto text = qhost::StringTable::Instance().Lookup(text_)) text_ = *text;
    translatable_ = false;
}
