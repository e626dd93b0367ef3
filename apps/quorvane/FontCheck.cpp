#include "FontCheck.h"

#include "host/compose/FontManager.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace qshell {
namespace {

std::string LowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Families whose names hold the first word of the one asked for: a typing
// slip later in the name still finds its family.
std::vector<std::string> FamiliesLike(const std::string& family) {
    constexpr std::size_t kAtMost = 6;
    const std::string word = LowerAscii(family.substr(0, family.find(' ')));
    std::vector<std::string> like;
    if (word.size() < 2) return like;
    for (const WideString& installed : FontManager::Instance().Families()) {
        const std::string name = installed.ToUTF8();
        if (LowerAscii(name).find(word) != std::string::npos) like.push_back(name);
        if (like.size() == kAtMost) break;
    }
    return like;
}

} // namespace

std::string FontNotFound(const std::string& family, const std::string& face) {
    std::vector<std::string> faces;
    for (const WideString& f : FontManager::Instance().FacesOf(WideString::FromUTF8(family)))
        faces.push_back(f.ToUTF8());
    if (faces.empty()) {
        const std::vector<std::string> like = FamiliesLike(family);
        return "no font family '" + family + "' is installed" +
               (like.empty() ? std::string()
                             : " (families with a name like it: " + Listed(like) + ")");
    }
    const std::string wanted = LowerAscii(face);
    // "Regular" is the host's name for a family's plain face, whatever the
    // font calls it ("Book", "Roman"): the host finds that face for it.
    if (wanted.empty() || wanted == "regular") return {};
    for (const std::string& f : faces)
        if (LowerAscii(f) == wanted) return {};
    return "the font family '" + family + "' has no face '" + face +
           "' (its faces: " + Listed(faces) + ")";
}

} // namespace qshell
