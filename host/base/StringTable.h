#pragma once
// Translations of the plug-in's string keys, per user-interface locale,
// loaded from the resources' string tables.

#include <map>
#include <optional>
#include <string>

namespace qhost {

class StringTable {
public:
    // The running application's table (it makes this the current one), or,
    // outside any application, an empty one of this process.
    static StringTable& Instance();
    static void SetCurrent(StringTable* table);

    void SetLocale(std::string locale) { locale_ = std::move(locale); }
    const std::string& Locale() const { return locale_; }
    void Add(const std::string& locale, const std::string& key, const std::string& text);
    std::optional<std::string> Lookup(const std::string& key) const;
    void Clear() { tables_.clear(); }

private:
    std::string locale_ = "enUS";
    std::map<std::string, std::map<std::string, std::string>> tables_;
};

} // namespace qhost
