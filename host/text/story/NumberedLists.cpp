/*
 * Finds the number converters that plug-ins offer and works out the list number of a paragraph.
 * Converters are gathered afresh on each call from the classes behind the session's named IDs, and
 * no list is kept between calls. A paragraph's format comes from its attributes, its number from
 * walking its thread from the start and counting paragraphs of equal format, and its text from the
 * converter whose name equals that format. An empty format or a number of 0 means not numbered,
 * and the later steps stop on it.
 */
#include "host/text/story/NumberedLists.h"

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/HostModule.h"
#include "host/session/IStartupShutdownService.h"
#include "host/session/Resources.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextInternal.h"

#include <algorithm>

namespace {

// The service provider that plug-ins' converter bosses aggregate.
class NumberConverterServiceProvider : public IK2ServiceProvider {
public:
    ServiceID GetServiceID() const override { return kNumberConverterService; }
};

bool Aggregates(const std::vector<std::pair<PMIID, ImplementationID>>& interfaces, PMIID iid) {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [iid](const auto& e) { return e.first == iid; });
}

// Every available converter, one fresh object each, in class ID order. Like
// the start-up services, providers are found among the classes that the host
// and the resources have named.
std::vector<InterfacePtr<INumberConverter>> CollectConverters() {
    std::vector<InterfacePtr<INumberConverter>> out;
    auto* app = qhost::Application::Current();
    if (!app) return out;
    const ObjectModel& model = app->Model();
    // The named values cover more than classes, so a value that finds no class is passed over.
    for (uint32 id : qhost::NamedIDValues()) {
        const BossClass* cls = model.classes.Find(ClassID(id));
        if (!cls) continue;
        const auto interfaces = model.classes.InterfacesOf(cls->id);
        // The interface list is checked first, so that no object is created for a class that could
        // not be a converter.
        if (!Aggregates(interfaces, IID_IK2SERVICEPROVIDER) ||
            !Aggregates(interfaces, IID_INUMBERCONVERTER))
            continue;
        InterfacePtr<IK2ServiceProvider> provider(
            static_cast<IK2ServiceProvider*>(CreateObject(model, cls->id, IID_IK2SERVICEPROVIDER)));
        // Providers of other services aggregate the same interface; the service ID tells them
        // apart.
        if (!provider || provider->GetServiceID() != kNumberConverterService) continue;
        InterfacePtr<INumberConverter> converter(provider, IID_INUMBERCONVERTER);
        if (converter && converter->IsAvailable()) out.push_back(std::move(converter));
    }
    return out;
}

PMString NameOf(const INumberConverter& converter) {
    PMString name("", PMString::kDontTranslateDuringCall);
    converter.GetName(name);
    return name;
}

// The four constants share one number, T + 0xC0, and differ in their ID type, so each is
// registered under its own name.
void InstallNumberedLists(ObjectModel&) {
    qhost::RegisterNamedID("IID_INUMBERCONVERTER", IID_INUMBERCONVERTER.Get());
    qhost::RegisterNamedID("kNumberConverterService", kNumberConverterService.Get());
    qhost::RegisterNamedID("kNumberConverterServiceProviderImpl",
                           kNumberConverterServiceProviderImpl.Get());
    qhost::RegisterNamedID("kTextAttrNumberingFormatBoss", kTextAttrNumberingFormatBoss.Get());
}

} // namespace

HOST_IMPLEMENTATION(NumberConverterServiceProvider, kNumberConverterServiceProviderImpl);
HOST_MODULE(numberedlists, InstallNumberedLists);

namespace NumberedListUtils {

std::vector<PMString> GetNumberFormats() {
    std::vector<PMString> out;
    for (const auto& converter : CollectConverters())
        out.push_back(NameOf(*converter));
    return out;
}

INumberConverter* QueryNumberConverter(const PMString& format) {
    // When two converters give the same name, the first in the list wins. forget() hands its
    // reference to the caller; the others are released with the list.
    for (auto& converter : CollectConverters())
        if (NameOf(*converter) == format) return converter.forget();
    return nullptr;
}

WideString GetParagraphNumberFormat(ITextModel* model, int32 index) {
    if (!model || index < 0 || index >= model->TotalLength()) return {};
    InterfacePtr<IComposeScanner> scanner(model, IID_ICOMPOSESCANNER);
    InterfacePtr<IAttributeStrand> paras(static_cast<IAttributeStrand*>(
        model->QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!scanner || !paras) return {};
    const int32 start = scanner->FindParagraphStart(index);
    if (start < 0) return {};
    // A local value wins even when it is empty, which leaves the paragraph unnumbered although its
    // style names a format.
    if (const auto* local =
            AttrAs<WideString>(paras->GetLocalValue(start, kTextAttrNumberingFormatBoss)))
        return *local;
    const auto styled = qhost::text::StyleValue(::GetDataBase(model), paras->GetStyleUID(start),
                                                kTextAttrNumberingFormatBoss);
    const auto* name = styled ? std::get_if<WideString>(&*styled) : nullptr;
    return name ? *name : WideString();
}

int32 GetParagraphNumber(ITextModel* model, int32 index) {
    const WideString format = GetParagraphNumberFormat(model, index);
    if (format.Length() == 0) return 0;
    InterfacePtr<IComposeScanner> scanner(model, IID_ICOMPOSESCANNER);
    // The scanner needs no null check: a format that is not empty was read through the same
    // interface of this model.
    const int32 target = scanner->FindParagraphStart(index);
    const TextRange thread = model->GetThreadRange(index);
    int32 number = 0;
    // The target paragraph is counted too, so a numbered one gets at least 1. With formats A, A,
    // B, A in a thread, the last paragraph gets 3 and the B paragraph 1.
    for (int32 at = thread.start; at <= target;) {
        int32 length = 0;
        const int32 start = scanner->FindParagraphStart(at, &length);
        // A paragraph of no length would leave `at` where it is and the loop would never end.
        if (start < 0 || length <= 0) break;
        if (GetParagraphNumberFormat(model, start) == format) ++number;
        at = start + length;
    }
    return number;
}

[[nodiscard]] ErrorCode GetParagraphNumberText(ITextModel* model, int32 index, PMString& text) {
    // A null model or an index outside the text also gives 0 here, so `text` is not touched before
    // a converter is found.
    const int32 number = GetParagraphNumber(model, index);
    if (number == 0) return kFailure;
    InterfacePtr<INumberConverter> converter(
        QueryNumberConverter(PMString(GetParagraphNumberFormat(model, index))));
    if (!converter) return kFailure;
    converter->Convert(number, text);
    return kSuccess;
}

} // namespace NumberedListUtils
