// The Chinese number converters as the host's numbered lists find and use them.

#include "chinese/ChineseCapitalNumberConverter.h"
#include "chinese/ChineseNumberConverter.h"
#include "host/model/StyleInterfaces.h"
#include "host/text/NumberedLists.h"
#include "support/TextFixture.h"

#include <algorithm>

namespace {

using qtest::W;

const PMString kPlain("vusk,1,2,3,4", PMString::kDontTranslateDuringCall);
const PMString kCapital("vusk2,1,2,3,4", PMString::kDontTranslateDuringCall);

class NumberedListConvertersTest : public qtest::TextFixture {
protected:
    // Gives the paragraphs holding [start, end) the numbering format.
    void Number(const UIDRef& story, int32 start, int32 end, const PMString& format) {
        t->ApplyAttributes(story, start, end,
                           AttributeBossList{{kTextAttrNumberingFormatBoss, format.ToWideString()}},
                           kParaAttrStrandBoss);
    }
    std::string NumberText(const UIDRef& story, int32 index, ErrorCode* result = nullptr) {
        PMString text("-", PMString::kDontTranslateDuringCall);
        const ErrorCode code =
            NumberedListUtils::GetParagraphNumberText(t->Model(story), index, text);
        if (result) *result = code;
        return text.GetPlatformString();
    }
};

TEST_F(NumberedListConvertersTest, BothFormatsAreOfferedThroughTheirServiceProviders) {
    const auto formats = NumberedListUtils::GetNumberFormats();
    EXPECT_NE(std::find(formats.begin(), formats.end(), kPlain), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), kCapital), formats.end());

    InterfacePtr<INumberConverter> plain(NumberedListUtils::QueryNumberConverter(kPlain));
    InterfacePtr<INumberConverter> capital(NumberedListUtils::QueryNumberConverter(kCapital));
    ASSERT_TRUE(plain && capital);
    EXPECT_TRUE(plain->IsAvailable());
    EXPECT_EQ(plain->GetImplementationID(), ChineseNumberConverter::kImplementationID);
    EXPECT_EQ(capital->GetImplementationID(), ChineseNUMberConverter::kImplementationID);
    PMString text;
    plain->Convert(12345, text);
    EXPECT_EQ(text.GetPlatformString(), "一万二千三百四十五");
    capital->Convert(-3, text);
    EXPECT_EQ(text.GetPlatformString(), "负叁");
    EXPECT_EQ(NumberedListUtils::QueryNumberConverter(PMString("roman")), nullptr);
}

TEST_F(NumberedListConvertersTest, ANumberedListCountsInChineseNumerals) {
    // Twelve one-character paragraphs: 一 … 十二.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "x\r";
    const UIDRef story = t->Story(text);
    Number(story, 0, 24, kPlain);
    const char* expected[] = {"一", "二", "三", "四", "五",   "六",
                              "七", "八", "九", "十", "十一", "十二"};
    for (int32 p = 0; p < 12; ++p)
        EXPECT_EQ(NumberText(story, 2 * p), expected[p]) << p;
    // Any index of the paragraph, its paragraph end included, gives its number.
    EXPECT_EQ(NumberText(story, 5), "三");
}

TEST_F(NumberedListConvertersTest, EachFormatCountsItsOwnParagraphs) {
    const UIDRef story = t->Story("a\rb\rc\rd\re\rf");
    Number(story, 0, 2, kCapital);  // a
    Number(story, 2, 4, kPlain);    // b
    Number(story, 4, 6, kCapital);  // c; d is not numbered
    Number(story, 8, 11, kCapital); // e, f
    EXPECT_EQ(NumberText(story, 0), "壹");
    EXPECT_EQ(NumberText(story, 2), "一");
    EXPECT_EQ(NumberText(story, 4), "貳");
    EXPECT_EQ(NumberText(story, 8), "叁");
    EXPECT_EQ(NumberText(story, 10), "肆");

    ErrorCode result = kSuccess;
    EXPECT_EQ(NumberText(story, 6, &result), "-"); // d: the text is left as it was
    EXPECT_NE(result, kSuccess);
    EXPECT_EQ(NumberedListUtils::GetParagraphNumber(t->Model(story), 6), 0);
}

TEST_F(NumberedListConvertersTest, AParagraphStyleCanNameTheFormat) {
    const UIDRef story = t->Story("a\rb\rc");
    const UID listStyle = t->ParaStyle("List");
    qtest::InSequence([&] {
        InterfacePtr<IStyleAttributes> attrs(db, listStyle, IID_ISTYLEATTRIBUTES);
        attrs->SetString(kTextAttrNumberingFormatBoss.Get(), kCapital);
        return 0;
    });
    t->ApplyParaStyle(story, 0, 4, listStyle);
    Number(story, 2, 3, kPlain); // a local value wins over the style's
    EXPECT_EQ(NumberText(story, 0), "壹");
    EXPECT_EQ(NumberText(story, 2), "一");
    EXPECT_EQ(NumberText(story, 4), "-");
}

TEST_F(NumberedListConvertersTest, UnknownFormatsAndBadIndicesFail) {
    const UIDRef story = t->Story("a\rb");
    Number(story, 0, 1, PMString("roman", PMString::kDontTranslateDuringCall));
    ErrorCode result = kSuccess;
    EXPECT_EQ(NumberText(story, 0, &result), "-");
    EXPECT_NE(result, kSuccess);
    for (int32 index : {-1, 4, 1000}) {
        NumberText(story, index, &result);
        EXPECT_NE(result, kSuccess) << index;
    }
    PMString text;
    EXPECT_NE(NumberedListUtils::GetParagraphNumberText(nullptr, 0, text), kSuccess);
}

} // namespace
